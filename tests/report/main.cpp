// The report engine's tests: one executable, several test classes.
#include "reportfonts.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>
#include <vector>

QObject *newTemplateFileTest();
QObject *newRendererTest();
QObject *newGridReportTest();
QObject *newExportersTest();

int main(int argc, char *argv[])
{
    // A QGuiApplication must exist before the tests use fonts and painters.
    QGuiApplication app(argc, argv);
    vexa::ReportFonts::installSubstitutions();
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newTemplateFileTest());
    tests.emplace_back(newRendererTest());
    tests.emplace_back(newGridReportTest());
    tests.emplace_back(newExportersTest());
    // Each qExec returns nonzero on failure; adding them up makes the process exit nonzero when
    // any test class failed.
    int failed = 0;
    for (const auto &test : tests)
        failed += QTest::qExec(test.get(), argc, argv);
    return failed;
}
