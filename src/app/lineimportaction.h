#pragma once

#include "importsheetaction.h"

namespace vexa {

class SharedDatasets;

// What the button "导入货物" does: saves the invoice header first (a new
// invoice gets its cid here, also when the chooser is then cancelled), lets
// the operator choose a sheet with the chooser hwopd and appends its rows as
// lines of the current invoice, exactly as the sheet gives them; then the
// lines are re-read. With no invoice at all it says so and writes nothing.
class LineImportAction
{
public:
    LineImportAction(SharedDatasets &data, QProgressBar *pgb);

    // Throws Error when the header cannot be saved; the import then does not start.
    void run();

    ImportSheetAction hwopd;

private:
    SharedDatasets &m_data;
};

} // namespace vexa
