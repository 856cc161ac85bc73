/*
 * Checks Money, which holds yuan as whole ten-thousandths called units, and GrandTotal built on
 * it. The tests cover half-to-even rounding to the fen, conversion from yuan and fen to four
 * decimals, refusal with Error of out-of-range values, NaN and overflowing sums, the parse and
 * shortest-text round trip, and grand totals that add four-decimal parts before rounding once to
 * the fen.
 */
#include "error.h"
#include "grandtotal.h"
#include "money.h"

#include <QTest>

namespace vexa::tests {

class MoneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsToFen_data();
    void roundsToFen();
    void keepsFourDecimals();
    void refusesOutOfRange();
    void textRoundTrip_data();
    void textRoundTrip();
    void grandTotal_data();
    void grandTotal();
};

void MoneyTest::roundsToFen_data()
{
    // A fen is 100 units here: 12349 units is 1.2349 yuan and rounds down to 12300.
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("fenUnits");
    QTest::newRow("exact") << qint64(12300) << qint64(12300);
    QTest::newRow("below half") << qint64(12349) << qint64(12300);
    QTest::newRow("above half") << qint64(12351) << qint64(12400);
    // 12250 sits halfway between 12200 and 12300; 122 is even, so it goes down, while 12350 goes
    // up to the even 124 fen.
    QTest::newRow("half to even, down") << qint64(12250) << qint64(12200);
    QTest::newRow("half to even, up") << qint64(12350) << qint64(12400);
    // Rounding is symmetric about zero: -12250 goes to -12200, not -12300.
    QTest::newRow("negative half to even") << qint64(-12250) << qint64(-12200);
    QTest::newRow("negative above half") << qint64(-12351) << qint64(-12400);
}

void MoneyTest::roundsToFen()
{
    QFETCH(qint64, units);
    QFETCH(qint64, fenUnits);
    QCOMPARE(Money::fromUnits(units).roundedToFen().units(), fenUnits);
}

void MoneyTest::keepsFourDecimals()
{
    QCOMPARE(Money::fromYuan(85.47L).units(), 854700);
    QCOMPARE(Money::fromYuan(0.1).units(), 1000);
    // -1.23456 yuan has a fifth decimal beyond the four kept and rounds to -1.2346, that is -12346
    // units.
    QCOMPARE(Money::fromYuan(-1.23456L).units(), -12346);
    // Ten times 0.1 yuan is exactly one yuan, unlike ten doubles.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromYuan(0.1);
    QCOMPARE(sum, Money::fromYuan(1));
    // 212.5 fen is a tie and goes to the even 212 fen (21200 units); 237.5 goes to 238.
    QCOMPARE(Money::fromFen(212.5L).units(), 21200);
    QCOMPARE(Money::fromFen(237.5L).units(), 23800);
}

void MoneyTest::refusesOutOfRange()
{
    // 1e15 yuan, NaN and 1e17 fen (again 1e15 yuan) lie outside the range Money accepts.
    QVERIFY_THROWS_EXCEPTION(Error, Money::fromYuan(1e15L));
    QVERIFY_THROWS_EXCEPTION(Error, Money::fromYuan(static_cast<long double>(NAN)));
    QVERIFY_THROWS_EXCEPTION(Error, Money::fromFen(1e17L));
    const Money big = Money::fromUnits(std::numeric_limits<qint64>::max() - 5);
    // Adding 6 to max − 5 would pass the qint64 maximum, so the sum throws instead of wrapping.
    QVERIFY_THROWS_EXCEPTION(Error, big + Money::fromUnits(6));
}

// The texts the store's currency columns take from boxes and give back.
void MoneyTest::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("shortest");
    QTest::newRow("whole") << "3" << true << qint64(30000) << "3";
    QTest::newRow("trailing zeros") << "12.5000" << true << qint64(125000) << "12.5";
    QTest::newRow("negative fraction") << "-0.0001" << true << qint64(-1) << "-0.0001";
    QTest::newRow("leading point") << ".25" << true << qint64(2500) << "0.25";
    // 0.00005 is half a unit; 0 is even so it goes down, while 0.00015 goes up to the even 2.
    QTest::newRow("fifth decimal half to even, down") << "0.00005" << true << qint64(0) << "0";
    QTest::newRow("fifth decimal half to even, up") << "0.00015" << true << qint64(2) << "0.0002";
    QTest::newRow("beyond half") << "0.000051" << true << qint64(1) << "0.0001";
    // Grouping separators, exponents and a point without digits are refused: parse gives no value.
    QTest::newRow("grouping") << "1,000" << false << qint64(0) << "";
    QTest::newRow("exponent") << "1e3" << false << qint64(0) << "";
    QTest::newRow("lone point") << "." << false << qint64(0) << "";
}

void MoneyTest::textRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    QFETCH(QString, shortest);
    const std::optional<Money> parsed = Money::parse(text);
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(parsed->units(), units);
    QCOMPARE(parsed->toString(), shortest);
}

void MoneyTest::grandTotal_data()
{
    QTest::addColumn<double>("amountSum");
    QTest::addColumn<double>("taxSum");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("capitals");
    QTest::newRow("no lines") << 0.0 << 0.0 << "0.00" << "零圆整";
    QTest::newRow("two lines") << 150.0 << 25.5 << "175.50" << "壹佰柒拾伍圆伍角整";
    QTest::newRow("half fen to even, down") << 0.0050 << 0.0 << "0.00" << "零圆整";
    QTest::newRow("half fen to even, up") << 0.0150 << 0.0 << "0.02" << "贰分";
    // 0.003 + 0.003 = 0.006 rounds to 0.01; rounding each part to the fen first would have given
    // 0.00.
    QTest::newRow("four-decimal parts add first") << 0.0030 << 0.0030 << "0.01" << "壹分";
    QTest::newRow("negative") << -100.0 << -17.0 << "-117.00" << "负壹佰壹拾柒圆整";
}

void MoneyTest::grandTotal()
{
    QFETCH(double, amountSum);
    QFETCH(double, taxSum);
    QFETCH(QString, figures);
    QFETCH(QString, capitals);
    const GrandTotal total = GrandTotal::of(Money::fromYuan(amountSum), Money::fromYuan(taxSum));
    QCOMPARE(total.figures, figures);
    QCOMPARE(total.capitals, capitals);
    // Whatever the inputs, the total itself is a whole number of fen, not only its printed
    // figures.
    QCOMPARE(total.total.units() % Money::kUnitsPerFen, 0);
}

int runMoneyTest(int argc, char **argv)
{
    MoneyTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_money.moc"
