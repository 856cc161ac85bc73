/*
 * Tests the check code functions. It pins the exact codes for chosen draws and checks how
 * digestToDigits turns digest bytes into decimal digits. It also confirms that every draw from 0
 * below kCheckCodeDraws, and a fresh newCheckCode, has the grouped twenty-digit shape, and that
 * checkCodeForDraw throws Error outside that range. Only the table rows fix exact output; the
 * other checks cover shape and range.
 */
#include "checkcode.h"
#include "error.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

namespace vexa::tests {

class CheckCodeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeOfDraw_data();
    void codeOfDraw();
    void digestToDigits();
    void everyCodeHasItsShape();
    void refusesDrawsOutsideRange();
};

void CheckCodeTest::codeOfDraw_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<QString>("code");
    // Draw 0's code is the first 20 of the 28 digits digestToDigits gives for the MD5 of "0"
    // below, in groups of five. Row 9999 passing means kCheckCodeDraws exceeds 9999.
    QTest::newRow("0") << 0 << "36342 08495 45655 66657";
    QTest::newRow("1") << 1 << "34314 23810 29238 20433";
    QTest::newRow("1234") << 1234 << "81439 24252 40443 20036";
    QTest::newRow("9999") << 9999 << "61246 40262 33925 61720";
}

void CheckCodeTest::codeOfDraw()
{
    QFETCH(int, r);
    QFETCH(QString, code);
    QCOMPARE(checkCodeForDraw(r), code);
}

void CheckCodeTest::digestToDigits()
{
    // Half-byte values 10 to 15 become 1 to 6, never letters.
    QCOMPARE(vexa::digestToDigits(QByteArray::fromHex("cf")), "36");
    // Each byte gives two digits, high half first: 0x2c gives 2, then 12 becomes 3.
    QCOMPARE(vexa::digestToDigits(QByteArray::fromHex("0a1b2c3d4e5f")), "011223344556");
    // Only the first 14 bytes count.
    const QByteArray digest = QCryptographicHash::hash("0", QCryptographicHash::Md5);
    const QString digits = vexa::digestToDigits(digest);
    // 14 bytes of the 16-byte MD5 digest at two digits each make 28.
    QCOMPARE(digits.size(), 28);
    QVERIFY(digits.startsWith("3634208495456556665746"));
}

void CheckCodeTest::everyCodeHasItsShape()
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{5} [0-9]{5} [0-9]{5} [0-9]{5}$"));
    // Walks every draw, so no draw may yield a letter, a short group or another separator.
    for (int r = 0; r < kCheckCodeDraws; ++r) {
        const QString code = checkCodeForDraw(r);
        if (!shape.match(code).hasMatch())
            QFAIL(qPrintable(QStringLiteral("draw %1 gave \"%2\"").arg(r).arg(code)));
    }
    QVERIFY(shape.match(newCheckCode()).hasMatch());
    const int r = randomCheckCodeDraw();
    QVERIFY(r >= 0 && r < kCheckCodeDraws);
}

void CheckCodeTest::refusesDrawsOutsideRange()
{
    QVERIFY_THROWS_EXCEPTION(Error, checkCodeForDraw(-1));
    QVERIFY_THROWS_EXCEPTION(Error, checkCodeForDraw(kCheckCodeDraws));
}

int runCheckCodeTest(int argc, char **argv)
{
    CheckCodeTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_checkcode.moc"
