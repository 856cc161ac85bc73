/*
 * Runs the boxes tests, then the grid tests, under one QApplication, and returns the summed
 * failure counts as the exit code.
 */
#include <QApplication>

int runBoxesTests(int argc, char **argv);
int runGridTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("widgets_test"));
    int failures = runBoxesTests(argc, argv);
    failures += runGridTests(argc, argv);
    return failures;
}
