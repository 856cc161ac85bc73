/*
 * Runs every test class inside one QApplication and returns the sum of their failure counts, so
 * the result is zero only when every run reports no failure.
 */
#include <QApplication>

int runMainWindowTests(int argc, char **argv);
int runLoginTests(int argc, char **argv);
int runEntryPageTests(int argc, char **argv);
int runCollectionReportDialogTests(int argc, char **argv);
namespace vexa::tests {
int runJsFormTest(int argc, char **argv);
}
int runPrintMenuTests(int argc, char **argv);
int runRegistersTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // The application object must exist before any widget is built; each run then reuses it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEXA tests"));
    int failures = runMainWindowTests(argc, argv);
    failures += runLoginTests(argc, argv);
    failures += runEntryPageTests(argc, argv);
    failures += vexa::tests::runJsFormTest(argc, argv);
    failures += runCollectionReportDialogTests(argc, argv);
    failures += runPrintMenuTests(argc, argv);
    failures += runRegistersTests(argc, argv);
    return failures;
}
