// The report windows: the designer's document, the designer window and the
// preview window. One executable, several test classes.
#include "reportfonts.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

QObject *newDesignDocumentTest();
QObject *newDesignerWindowTest();
QObject *newPreviewWindowTest();

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vexa::ReportFonts::installSubstitutions();
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newDesignDocumentTest());
    tests.emplace_back(newDesignerWindowTest());
    tests.emplace_back(newPreviewWindowTest());
    int failed = 0;
    for (const auto &test : tests)
        failed += QTest::qExec(test.get(), argc, argv);
    return failed;
}
