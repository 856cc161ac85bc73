#include "amountincapitals.h"
#include "error.h"
#include "numbertext.h"

#include <QTest>

#include <cmath>

namespace vexa::tests {

class AmountInCapitalsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spelling_data();
    void spelling();
    void outOfRange();
};

void AmountInCapitalsTest::spelling_data()
{
    // The amount is text so that values beyond a double's precision stay exact.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");

    const char *rows[][2] = {
        {"0", "零圆整"},
        {"0.01", "壹分"},
        {"0.05", "伍分"},
        {"0.10", "壹角整"},
        {"0.55", "伍角伍分"},
        {"1", "壹圆整"},
        {"1.05", "壹圆零伍分"},
        {"1.50", "壹圆伍角整"},
        {"10", "壹拾圆整"},
        {"15", "壹拾伍圆整"},
        {"20.04", "贰拾圆零肆分"},
        {"99.99", "玖拾玖圆玖角玖分"},
        {"101", "壹佰零壹圆整"},
        {"110", "壹佰壹拾圆整"},
        {"500.30", "伍佰圆叁角整"},
        {"1001", "壹仟零壹圆整"},
        {"1010", "壹仟零壹拾圆整"},
        {"3400.07", "叁仟肆佰圆零柒分"},
        {"10000", "壹万圆整"},
        {"10001", "壹万零壹圆整"},
        {"10000.05", "壹万圆零伍分"},
        {"100100", "壹拾万零壹佰圆整"},
        {"110000.10", "壹拾壹万圆壹角整"},
        {"1000000", "壹佰万圆整"},
        {"1010101.01", "壹佰零壹万零壹佰零壹圆零壹分"},
        {"100000005", "壹亿零伍圆整"},
        {"100010000", "壹亿零壹万圆整"},
        {"1100000001", "壹拾壹亿零壹圆整"},
        {"123456789.12", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖圆壹角贰分"},
        {"1000000000000", "壹万亿圆整"},
        {"1000100000000", "壹万零壹亿圆整"},
        {"2000000000000.50", "贰万亿圆伍角整"},
        // Group boundaries and joins around empty groups.
        {"1234.56", "壹仟贰佰叁拾肆圆伍角陆分"},
        {"9999", "玖仟玖佰玖拾玖圆整"},
        {"100000000", "壹亿圆整"},
        {"100000000.01", "壹亿圆零壹分"},
        {"1000000010000", "壹万亿零壹万圆整"},
        {"1000000000001", "壹万亿零壹圆整"},
        {"12345678901234.56", "壹拾贰万叁仟肆佰伍拾陆亿柒仟捌佰玖拾万壹仟贰佰叁拾肆圆伍角陆分"},
        {"9999999999999999.99", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        // Fen without jiao.
        {"0.09", "玖分"},
        {"30.01", "叁拾圆零壹分"},
        // More than two decimals: rounded to the fen first, ties to even.
        {"2.125", "贰圆壹角贰分"},
        {"2.375", "贰圆叁角捌分"},
        {"0.996", "壹圆整"},
        {"99.999", "壹佰圆整"},
        {"0.004", "零圆整"},
        // Negative totals carry 负.
        {"-175.50", "负壹佰柒拾伍圆伍角整"},
        {"-0.05", "负伍分"},
        {"-0.004", "零圆整"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void AmountInCapitalsTest::spelling()
{
    QFETCH(QString, amount);
    QFETCH(QString, text);
    const long double value = parseNumber(amount);
    QCOMPARE(amountInCapitals(value), text);
    // The same amount as a double, the form totals read back from text take.
    if (std::fabs(value) < 1e13L)
        QCOMPARE(amountInCapitals(static_cast<double>(value)), text);
    // The same amount as money, the form the total band passes.
    if (std::fabs(value) < 1e14L)
        QCOMPARE(amountInCapitals(Money::fromYuan(value)), text);
}

void AmountInCapitalsTest::outOfRange()
{
    // 9999999999999999.995 lies below 10^16 yuan, yet rounding to the fen reaches it.
    for (const long double amount : {1e16L, -1e16L, 9999999999999999.995L, 1e300L,
                                     static_cast<long double>(INFINITY),
                                     static_cast<long double>(NAN)})
        QVERIFY_THROWS_EXCEPTION(Error, amountInCapitals(amount));
}

int runAmountInCapitalsTest(int argc, char **argv)
{
    AmountInCapitalsTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_amountincapitals.moc"
