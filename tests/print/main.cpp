// Runs every test class of the print folder in one executable.
#include <QGuiApplication>

namespace vexa::tests {
int runReferenceLayoutTest(int argc, char **argv);
int runInvoicePrintTest(int argc, char **argv);
int runSalesListTest(int argc, char **argv);
} // namespace vexa::tests

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    using namespace vexa::tests;
    int failures = 0;
    for (auto run : {runReferenceLayoutTest, runInvoicePrintTest, runSalesListTest})
        failures += run(argc, argv);
    return failures == 0 ? 0 : 1;
}
