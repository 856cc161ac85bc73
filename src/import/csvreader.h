#pragma once

#include "sheettable.h"

#include <QByteArray>

namespace vexa {

// Reads a comma-separated text file as a sheet: UTF-8 with or without a
// byte-order mark, or GB18030 (what Chinese Excel writes), told apart by
// whether the bytes are valid UTF-8. Fields may be quoted ("a,b", "say ""hi""")
// and span lines. Throws Error for a file that cannot be read or is not text.
class CsvReader
{
public:
    static SheetTable read(const QString &fileName, const QString &sheetName);
    static SheetTable parse(const QByteArray &bytes, const QString &sheetName);
};

} // namespace vexa
