#pragma once

#include "sheettable.h"

namespace vexa {

// Reads one worksheet, by name, of an Excel 97-2003 workbook through FreeXL.
// Numbers come out as CellText gives them; FreeXL already writes dates as
// "yyyy-MM-dd" (with " hh:mm:ss" for a date and time). Throws Error with the
// reason when the file cannot be read or holds no sheet of that name.
class XlsReader
{
public:
    static SheetTable read(const QString &fileName, const QString &sheetName);
};

} // namespace vexa
