#include <QApplication>

int runMainWindowTests(int argc, char **argv);
int runLoginTests(int argc, char **argv);
int runRegistersTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEXA tests"));
    int failures = runMainWindowTests(argc, argv);
    failures += runLoginTests(argc, argv);
    failures += runRegistersTests(argc, argv);
    return failures;
}
