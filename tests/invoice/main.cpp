// Runs every test class of the invoice folder in one executable.
#include <QApplication>

namespace vexa::tests {
// Each is defined next to its test class and returns the number of failed tests from QTest::qExec.
int runAmountInCapitalsTest(int argc, char **argv);
int runNumberTextTest(int argc, char **argv);
int runMoneyTest(int argc, char **argv);
int runLineValuesTest(int argc, char **argv);
int runCheckCodeTest(int argc, char **argv);
int runInvoiceSearchTest(int argc, char **argv);
int runInvoiceCommandsTest(int argc, char **argv);
} // namespace vexa::tests

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    using namespace vexa::tests;
    int failures = 0;
    // Every class runs with the same arguments even after an earlier one fails, so all failures
    // show in one run.
    for (auto run : {runAmountInCapitalsTest, runNumberTextTest, runMoneyTest, runLineValuesTest,
                     runCheckCodeTest, runInvoiceSearchTest, runInvoiceCommandsTest})
        failures += run(argc, argv);
    // The summed failure count becomes exit code 0 or 1.
    return failures == 0 ? 0 : 1;
}
