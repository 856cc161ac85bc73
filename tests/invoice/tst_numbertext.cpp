/*
 * Checks the number text helpers: parseNumber and parseDouble must read the same decimal forms to
 * the same value, parseNumber must refuse other text with an Error naming it, fixed2Text writes
 * two decimals, and generalText writes the shortest form up to 15 significant digits, switching to
 * an exponent for very small or very large values.
 */
#include "error.h"
#include "numbertext.h"

#include <QTest>

namespace vexa::tests {

class NumberTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesNumbers_data();
    void parsesNumbers();
    void refusesText_data();
    void refusesText();
    void fixed2_data();
    void fixed2();
    void general_data();
    void general();
};

void NumberTextTest::parsesNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("blanks around") << " 3.5 " << 3.5;
    QTest::newRow("plus sign") << "+1" << 1.0;
    QTest::newRow("minus sign") << "-0.5" << -0.5;
    QTest::newRow("no integer digits") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "8.547E-6" << 8.547e-6;
}

void NumberTextTest::parsesNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // parseNumber's result is cast to double to compare; parseDouble already returns one.
    QCOMPARE(static_cast<double>(parseNumber(text)), value);
    QCOMPARE(parseDouble(text), value);
}

void NumberTextTest::refusesText_data()
{
    QTest::addColumn<QString>("text");
    // Refused forms include a bare exponent, inf and nan, hex and full-width digits.
    for (const char *text : {"", " ", "abc", "1,5", "1.2.3", "12a", "--1", "+-1", "1 2", "1e",
                             "inf", "nan", "0x10", "１２"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void NumberTextTest::refusesText()
{
    QFETCH(QString, text);
    const QString message = QStringLiteral("'%1' is not a valid floating point value").arg(text);
    QVERIFY_THROWS_EXCEPTION(Error, parseNumber(text));
    // The throw is already checked above; this second call catches it only to compare the message.
    try {
        parseNumber(text);
    } catch (const Error &e) {
        QCOMPARE(e.message(), message);
    }
}

void NumberTextTest::fixed2_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("one decimal") << 175.5 << "175.50";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
    QTest::newRow("negative") << -3.456 << "-3.46";
    QTest::newRow("below a fen") << 0.004 << "0.00";
    // -0.001 rounds to zero and prints without a minus sign.
    QTest::newRow("negative below a fen has no sign") << -0.001 << "0.00";
    // 0.125 is exact in binary, so this is a true tie and goes to the even 0.12.
    QTest::newRow("tie to even") << 0.125 << "0.12";
}

void NumberTextTest::fixed2()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(fixed2Text(value), text);
}

void NumberTextTest::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("rate") << 17.0 << "17";
    QTest::newRow("seven decimals") << 0.8547009 << "0.8547009";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("negative zero") << -0.0 << "0";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; cutting at 15 significant digits gives 0.3.
    QTest::newRow("binary noise beyond 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 significant digits") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
    // Below 0.00001 the form switches to an exponent with a capital E and no plus sign or leading
    // zeros.
    QTest::newRow("below 0.00001") << 8.547e-6 << "8.547E-6";
    QTest::newRow("tiny") << 1e-20 << "1E-20";
    QTest::newRow("15 integer digits") << 123456789012345.0 << "123456789012345";
    // 1e15 has 16 integer digits, one more than fixed form allows, so it takes an exponent.
    QTest::newRow("16 integer digits") << 1e15 << "1E15";
    QTest::newRow("large") << -1.5e20 << "-1.5E20";
}

void NumberTextTest::general()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(generalText(value), text);
}

int runNumberTextTest(int argc, char **argv)
{
    NumberTextTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_numbertext.moc"
