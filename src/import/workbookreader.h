#pragma once

#include "sheettable.h"

namespace vexa {

// Reads the worksheet that bears the file's own name (the file name without
// its folder and extension: 客户资料.xls gives 客户资料) from an .xls, .xlsx
// or .csv file. The kind is told by the file's first bytes, not by its name,
// so a web page saved as .xls is refused plainly. Throws Error with the reason.
class WorkbookReader
{
public:
    static SheetTable readSheet(const QString &fileName);
    static QString sheetNameOf(const QString &fileName);
};

} // namespace vexa
