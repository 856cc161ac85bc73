#pragma once

#include "pagesetup.h"
#include "printoffsets.h"

#include <QUndoCommand>

namespace vexa {

class DesignDocument;

// Changes the page settings (paper, orientation, margins, printer) and the
// printer offsets of the report being designed, as one undo step.
class ChangePage : public QUndoCommand
{
public:
    ChangePage(DesignDocument *document, const PageSetup &page, const PrintOffsets &offsets);

    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap();

    DesignDocument *m_document;
    PageSetup m_page;
    PrintOffsets m_offsets;
};

} // namespace vexa
