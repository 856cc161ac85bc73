#pragma once

#include "pagesetup.h"
#include "printoffsets.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

namespace vexa {

// Page settings of a template: paper (a standard size or one in mm),
// orientation, margins, the printer to use, and the print offset for each
// printer or for all of them.
class PageSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    PageSettingsDialog(const PageSetup &page, const PrintOffsets &offsets, QWidget *parent = nullptr);

    PageSetup pageSetup() const;
    PrintOffsets printOffsets() const;

    // Shows the offset for printerName (empty: the one for all printers)
    // and puts the cursor there.
    void showOffsetFor(const QString &printerName);
    // Pages laid out for their paper keep it: only the offsets can change.
    void setPaperEditable(bool editable);

private:
    QWidget *paperGroup();
    QWidget *offsetGroup();
    void showPaper();
    // Keeps the offset shown for the printer chosen in the offset box.
    void keepOffset();
    void loadOffset();

    PageSetup m_page;
    PrintOffsets m_offsets;
    QWidget *m_paperGroup;
    QComboBox *m_paper;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QComboBox *m_orientation;
    QList<QDoubleSpinBox *> m_margins;  // left, top, right, bottom
    QComboBox *m_printer;
    QComboBox *m_offsetPrinter;
    QDoubleSpinBox *m_offsetX;
    QDoubleSpinBox *m_offsetY;
    QString m_shownOffsetPrinter;
};

} // namespace vexa
