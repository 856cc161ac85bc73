#pragma once

#include "sheettable.h"

namespace vexa {

// Reads one worksheet, by name, of an Office Open XML workbook (.xlsx): a zip
// of XML parts, read with minizip and QXmlStreamReader as a stream, so memory
// follows the values kept, not the size of the file. Shared and inline
// strings, numbers, booleans, dates (by the cell's number format) and empty
// cells. Throws Error with the reason when the file cannot be read.
class XlsxReader
{
public:
    static SheetTable read(const QString &fileName, const QString &sheetName);
};

} // namespace vexa
