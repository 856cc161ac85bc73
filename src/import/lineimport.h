#pragma once

#include "importsheet.h"

#include <optional>

namespace vexa {

class Database;

// The import of invoice lines: every sheet row becomes a line of one
// invoice, appended after its lines, with the values exactly as the sheet
// gives them (no line arithmetic runs). An import with no invoice to take
// the lines is refused before anything is read or written.
class LineImport
{
public:
    // The invoice the window shows first: the newest one; none when there is none.
    static std::optional<qint64> newestInvoice(Database &database);

    // Throws Error when there is no invoice cid, ImportFailure when the sheet fails.
    static ImportResult run(Database &database, const QString &fileName, std::optional<qint64> cid,
                            const ImportSheet::Progress &progress = {});
};

} // namespace vexa
