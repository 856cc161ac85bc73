// libFuzzer target for one sheet reader, chosen at build time by
// VEXA_FUZZ_XLS, VEXA_FUZZ_XLSX or VEXA_FUZZ_CSV. The .xls and .xlsx readers
// take a file name, so each input is written to a file first. Every input must
// end in a sheet or a vexa::Error; anything else (a crash, a sanitizer report,
// another exception) is a fault. VEXA_FUZZ_XML checks XmlScanner against
// QXmlStreamReader: on every XML text the scanner takes, both must give the
// same tokens.
#include "csvreader.h"
#include "error.h"
#include "xlsreader.h"
#include "xlsxreader.h"
#include "xmltokens.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The seeds name their sheet S.
const QString kSheet = QStringLiteral("S");

QString inputFile(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        qFatal("cannot write the fuzz input to %s", qPrintable(path));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
#if defined(VEXA_FUZZ_CSV)
        vexa::CsvReader::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), kSheet);
#elif defined(VEXA_FUZZ_XLS)
        vexa::XlsReader::read(inputFile(data, size), kSheet);
#elif defined(VEXA_FUZZ_XLSX)
        vexa::XlsxReader::read(inputFile(data, size), kSheet);
#elif defined(VEXA_FUZZ_XML)
        const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
        try {
            if (vexa::xmltokens::scanned(xml) != vexa::xmltokens::streamed(xml))
                qFatal("XmlScanner and QXmlStreamReader read this XML differently");
        } catch (const vexa::XmlScanner::Unsupported &) {
            // Left to QXmlStreamReader, as the workbook reader does.
        }
#else
#error "define VEXA_FUZZ_XLS, VEXA_FUZZ_XLSX, VEXA_FUZZ_CSV or VEXA_FUZZ_XML"
#endif
    } catch (const vexa::Error &) {
        // A refused file is a right answer.
    }
    return 0;
}
