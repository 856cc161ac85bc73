/*
 * Checks how a line's values react as fields are typed into it one after another. The typed helper
 * feeds each FIELD=VALUE step to typeIntoLineField on a fresh LineValues, and lineValuesText
 * renders the result for comparison. Refusal cases start from a filled line and require both the
 * Error message and an unchanged line afterwards. The name check round-trips every member of
 * kLineFields through lineFieldName and lineFieldByName.
 */
#include "error.h"
#include "linevalues.h"

#include <QTest>

namespace vexa::tests {

class LineValuesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reactions_data();
    void reactions();
    void refusedInputLeavesLineAlone_data();
    void refusedInputLeavesLineAlone();
    void fieldNames();
};

namespace {

// Types "FIELD=VALUE" assignments into a fresh line, in order.
LineValues typed(const QStringList &steps)
{
    LineValues line;
    for (const QString &step : steps) {
        // Each step must hold an '=' because at(1) needs it; any text after a second '=' is
        // dropped by the split.
        const QStringList parts = step.split(QLatin1Char('='));
        const std::optional<LineField> field = lineFieldByName(parts.at(0));
        // A misspelt field name in a data row aborts the whole run instead of passing silently.
        if (!field)
            qFatal("unknown field in test step");
        typeIntoLineField(line, *field, parts.at(1));
    }
    return line;
}

} // namespace

void LineValuesTest::reactions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("line");

    // 1 × 2.125 = 2.125 is an exact tie between 2.12 and 2.13, and 2 is even, so 金额 is 2.12.
    QTest::newRow("amount tie goes to the even fen")
        << QStringList{"数量=1", "单价=2.125"} << "数量=1 其它4= 单价=2.125 金额=2.12 税率= 税额=0";
    // 2.375 lies halfway between 2.37 and 2.38; 8 is even, so 2.38.
    QTest::newRow("amount rounds half up to even")
        << QStringList{"单价=2.375", "数量=1"} << "数量=1 其它4= 单价=2.375 金额=2.38 税率= 税额=0";
    QTest::newRow("quantity, price, rate")
        << QStringList{"数量=3", "单价=10", "税率=17"} << "数量=3 其它4= 单价=10 金额=30 税率=17 税额=5.1";
    QTest::newRow("rate typed first still follows")
        << QStringList{"税率=17", "数量=2", "单价=10"} << "数量=2 其它4= 单价=10 金额=20 税率=17 税额=3.4";
    // Typing 金额=50 overrides the product, but 税额 stays 2 × 20 × 17% = 6.8, not 50 × 17% = 8.5.
    QTest::newRow("typed amount keeps the tax of quantity times price")
        << QStringList{"数量=2", "单价=20", "税率=17", "金额=50"}
        << "数量=2 其它4= 单价=20 金额=50 税率=17 税额=6.8";
    QTest::newRow("same price again recomputes the amount")
        << QStringList{"数量=2", "单价=20", "税率=17", "金额=50", "单价=20"}
        << "数量=2 其它4= 单价=20 金额=40 税率=17 税额=6.8";
    // 117 / 1.17 = 100 even though 税率 is 13, so 单价 and 金额 are 100 and 税额 is 13.
    QTest::newRow("inclusive price always divides by 1.17")
        << QStringList{"数量=1", "税率=13", "其它4=117"}
        << "数量=1 其它4=117 单价=100 金额=100 税率=13 税额=13";
    QTest::newRow("inclusive price kept to 7 decimals")
        << QStringList{"其它4=100"} << "数量= 其它4=100 单价=85.4700855 金额=0 税率= 税额=0";
    // 100 / 1.17 gives 85.4700855 for 单价; 金额 rounds to 85.47 and 税额 comes out at 14.53.
    QTest::newRow("inclusive price through the whole chain")
        << QStringList{"数量=1", "税率=17", "其它4=100"}
        << "数量=1 其它4=100 单价=85.4700855 金额=85.47 税率=17 税额=14.53";
    // Clearing 其它4 after 单价=50 resets 单价, 金额 and 税额 to 0.
    QTest::newRow("pick with an empty inclusive price")
        << QStringList{"数量=2", "税率=17", "单价=50", "其它4="}
        << "数量=2 其它4= 单价=0 金额=0 税率=17 税额=0";
    QTest::newRow("emptied quantity reads as 0")
        << QStringList{"数量=2", "单价=10", "税率=17", "数量="}
        << "数量= 其它4= 单价=10 金额=0 税率=17 税额=0";
    QTest::newRow("typed tax stays as typed")
        << QStringList{"数量=1", "单价=10", "税率=17", "税额=2"}
        << "数量=1 其它4= 单价=10 金额=10 税率=17 税额=2";
    QTest::newRow("typed amount keeps four decimals")
        << QStringList{"金额=1.23456"} << "数量= 其它4= 单价= 金额=1.2346 税率= 税额=0";
    // -1 × 2.125 ties between -2.12 and -2.13 and goes to the even -2.12; at 100% the tax equals
    // the amount.
    QTest::newRow("returned goods round the tie to even")
        << QStringList{"数量=-1", "单价=2.125", "税率=100"}
        << "数量=-1 其它4= 单价=2.125 金额=-2.12 税率=100 税额=-2.12";
    // 0.333 × 3 = 0.999, which rounds to 1 at the fen.
    QTest::newRow("fractional quantity")
        << QStringList{"数量=0.333", "单价=3", "税率=6"}
        << "数量=0.333 其它4= 单价=3 金额=1 税率=6 税额=0.06";
}

void LineValuesTest::reactions()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, line);
    QCOMPARE(lineValuesText(typed(steps)), line);
}

void LineValuesTest::refusedInputLeavesLineAlone_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << "单价=abc" << "'abc' is not a valid floating point value";
    QTest::newRow("beyond a double") << "数量=1e400" << "'1e400' is not a valid floating point value";
    QTest::newRow("amount beyond money") << "单价=1e300" << "金额超出范围";
    QTest::newRow("typed amount beyond money") << "金额=1e15" << "金额超出范围";
}

void LineValuesTest::refusedInputLeavesLineAlone()
{
    QFETCH(QString, step);
    QFETCH(QString, message);
    // 2 × 10 at 17% gives a line with every computed field set, so any partial write would show in
    // the final comparison.
    LineValues line = typed({"数量=2", "单价=10", "税率=17"});
    const LineValues before = line;
    const QStringList parts = step.split(QLatin1Char('='));
    try {
        typeIntoLineField(line, *lineFieldByName(parts.at(0)), parts.at(1));
        QFAIL("the input was accepted");
    } catch (const Error &e) {
        QCOMPARE(e.message(), message);
    }
    // Equality with the copy taken before the call shows the refused input wrote nothing.
    QCOMPARE(line, before);
}

void LineValuesTest::fieldNames()
{
    for (const LineField field : kLineFields)
        QCOMPARE(lineFieldByName(lineFieldName(field)), field);
    QCOMPARE(lineFieldByName(u"其它1"), std::nullopt);
}

int runLineValuesTest(int argc, char **argv)
{
    LineValuesTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_linevalues.moc"
