/*
 * Runs the reader, import sheet and XML scanner suites in order and returns their summed failure
 * counts.
 */
#include <QCoreApplication>

int runReaderTests(int argc, char **argv);
int runImportSheetTests(int argc, char **argv);
int runXmlScannerTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runReaderTests(argc, argv) + runImportSheetTests(argc, argv) + runXmlScannerTests(argc, argv);
}
