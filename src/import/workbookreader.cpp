/*
 * Picks the reader from the file's first eight bytes and falls back to the extension only for CSV.
 * The sheet read is always the one named after the file.
 */
#include "workbookreader.h"

#include "csvreader.h"
#include "error.h"
#include "xlsreader.h"
#include "xlsxreader.h"

#include <QFile>
#include <QFileInfo>

namespace vexa {

QString WorkbookReader::sheetNameOf(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // Only the last dot is cut: a.b.xlsx gives a.b, and a name with no dot is kept whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

SheetTable WorkbookReader::readSheet(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, file.errorString()));
    // A file shorter than eight bytes fails both signature checks below.
    const QByteArray head = file.read(8);
    file.close();
    const QString sheetName = sheetNameOf(fileName);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // A compound file: an Excel 97-2003 workbook, or an encrypted .xlsx,
        // which Excel keeps in the same kind of container.
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        if (suffix == QLatin1String("xlsx"))
            throw Error(QStringLiteral("工作簿设有密码保护，无法读取；请在Excel中取消密码后再导入"));
        return XlsReader::read(fileName, sheetName);
    }
    if (head.startsWith("PK\x03\x04"))
        return XlsxReader::read(fileName, sheetName);
    // Reached only when neither signature matched; any name ending in .csv, in any letter case,
    // goes to CsvReader.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return CsvReader::read(fileName, sheetName);
    throw Error(QStringLiteral("“%1”不是Excel工作簿（.xls、.xlsx）或CSV文件；网页或文本另存的.xls请在Excel中另存为Excel工作簿")
                    .arg(QFileInfo(fileName).fileName()));
}

} // namespace vexa
