/*
 * Drives the price calculator form through its named child widgets and checks its layout, results,
 * messages and closing. Each test builds a fresh form inside Calculator, which looks controls up
 * by object name. A radio button picks the direction, the first box of that direction takes the
 * input, BitBtn1 computes into the second box, and BitBtn2 closes the form. Messages the form
 * raises are read back from prompter.shown, so a test can tell a silent computation from a refused
 * one.
 */
#include "jsform.h"
#include "scriptedprompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace vexa::tests {

class JsFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout();
    void computes_data();
    void computes();
    void asksForEmptyInput_data();
    void asksForEmptyInput();
    void refusesText();
    void switchingEmptiesTheOtherDirection();
    void closesFromExec();
    void longestResultFitsAndIsSelected();
};

namespace {

// The calculator with typed access to its named controls.
struct Calculator
{
    JsForm form;

    // get defaults to QLineEdit because the four number boxes are the controls looked up most
    // often; findChild returns null when no child of that type carries the name.
    template<typename T = QLineEdit>
    T *get(const char *name) { return form.findChild<T *>(QLatin1String(name)); }
    QRadioButton *radio(const char *name) { return get<QRadioButton>(name); }
    QPushButton *button(const char *name) { return get<QPushButton>(name); }
};

} // namespace

void JsFormTest::layout()
{
    Calculator c;
    QCOMPARE(c.form.windowTitle(), "价税计算");
    QVERIFY(c.form.isModal());
    QCOMPARE(c.radio("rb1")->text(), "含税价(金额) --> 不含税价(金额)");
    QCOMPARE(c.radio("rb2")->text(), "不含税价(金额) --> 含税价(金额)");
    QVERIFY(c.radio("rb1")->isChecked());
    QVERIFY(!c.radio("rb2")->isChecked());
    // The box name is the failure message, so a missing box is reported by name.
    for (const char *box : {"rb1e1", "rb1e2", "rb2e1", "rb2e2"})
        QVERIFY2(c.get(box), box);
    QCOMPARE(c.button("BitBtn1")->text(), "&T 确定");
    QCOMPARE(c.button("BitBtn2")->text(), "&X 关闭");
    QStringList labels;
    // findChildren returns the labels in the order they were created, so the expected list fixes
    // that order as well as the texts.
    for (const QLabel *label : c.form.findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, (QStringList{"含税价：", "不含税价：", "不含税价：", "含税价：",
                                  "提示： 计算结果可以用鼠标复制粘贴"}));
    // The radio buttons exclude each other.
    c.radio("rb2")->click();
    QVERIFY(!c.radio("rb1")->isChecked());
}

void JsFormTest::computes_data()
{
    QTest::addColumn<bool>("inclusiveToExclusive");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    // The rows share one factor: 117 including tax gives 100, and going the other way 100 × 1.17 =
    // 117, 85.47 × 1.17 = 99.9999 and 0.01 × 1.17 = 0.0117. Results are shown shortened rather
    // than as the full quotient 85.470085470…, and very small ones switch to exponent form.
    QTest::newRow("117 excluding tax") << true << "117" << "100";
    QTest::newRow("100 excluding tax") << true << "100" << "85.47008547";
    QTest::newRow("1 excluding tax") << true << "1" << "0.854700855";
    QTest::newRow("tiny result in exponent form") << true << "0.00001" << "8.547E-6";
    QTest::newRow("negative") << true << "-117" << "-100";
    QTest::newRow("100 including tax") << false << "100" << "117";
    QTest::newRow("85.47 including tax") << false << "85.47" << "99.9999";
    QTest::newRow("0.01 including tax") << false << "0.01" << "0.0117";
    QTest::newRow("exponent input") << false << "1e3" << "1170";
}

void JsFormTest::computes()
{
    QFETCH(bool, inclusiveToExclusive);
    QFETCH(QString, input);
    QFETCH(QString, result);
    ScriptedPrompter prompter;
    Calculator c;
    // The click also empties the other direction's boxes (see switchingEmptiesTheOtherDirection),
    // so the input is set only after it.
    c.radio(inclusiveToExclusive ? "rb1" : "rb2")->click();
    c.get(inclusiveToExclusive ? "rb1e1" : "rb2e1")->setText(input);
    c.button("BitBtn1")->click();
    QCOMPARE(c.get(inclusiveToExclusive ? "rb1e2" : "rb2e2")->text(), result);
    // Valid input must compute without raising any message.
    QCOMPARE(prompter.shown.size(), 0);
}

void JsFormTest::asksForEmptyInput_data()
{
    QTest::addColumn<bool>("inclusiveToExclusive");
    QTest::addColumn<QString>("message");
    QTest::newRow("direction 1") << true << "请输入含税价";
    QTest::newRow("direction 2") << false << "请输入不含税价";
}

void JsFormTest::asksForEmptyInput()
{
    QFETCH(bool, inclusiveToExclusive);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    Calculator c;
    c.radio(inclusiveToExclusive ? "rb1" : "rb2")->click();
    // The result box is prefilled so the final check shows that a refused computation leaves it
    // untouched; the input box stays empty.
    QLineEdit *result = c.get(inclusiveToExclusive ? "rb1e2" : "rb2e2");
    result->setText("42");
    c.button("BitBtn1")->click();
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].text, message);
    QCOMPARE(prompter.shown[0].caption, "信息");
    QCOMPARE(prompter.shown[0].icon, Prompter::Icon::None);
    QCOMPARE(prompter.shown[0].buttons, Prompter::Buttons::Ok);
    QCOMPARE(result->text(), "42");
}

void JsFormTest::refusesText()
{
    ScriptedPrompter prompter;
    Calculator c;
    // No radio is clicked: rb1 is checked from the start, so its boxes are the live ones.
    c.get("rb1e1")->setText("12abc");
    c.get("rb1e2")->setText("42");
    c.button("BitBtn1")->click();
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].text, "'12abc' is not a valid floating point value");
    QCOMPARE(prompter.shown[0].icon, Prompter::Icon::Error);
    QCOMPARE(c.get("rb1e2")->text(), "42");
}

void JsFormTest::switchingEmptiesTheOtherDirection()
{
    Calculator c;
    // Each box gets its own name as text, so any text left after a switch shows which box kept it.
    const auto fill = [&c] {
        for (const char *box : {"rb1e1", "rb1e2", "rb2e1", "rb2e2"})
            c.get(box)->setText(box);
    };
    fill();
    c.radio("rb2")->click();
    QCOMPARE(c.get("rb1e1")->text(), "");
    QCOMPARE(c.get("rb1e2")->text(), "");
    QCOMPARE(c.get("rb2e1")->text(), "rb2e1");
    QCOMPARE(c.get("rb2e2")->text(), "rb2e2");
    fill();
    c.radio("rb1")->click();
    QCOMPARE(c.get("rb1e1")->text(), "rb1e1");
    QCOMPARE(c.get("rb1e2")->text(), "rb1e2");
    QCOMPARE(c.get("rb2e1")->text(), "");
    QCOMPARE(c.get("rb2e2")->text(), "");
}

void JsFormTest::closesFromExec()
{
    QWidget parent;
    auto *form = new JsForm(&parent);
    QCOMPARE(form->parentWidget(), &parent);
    // The zero-delay timer fires only once exec() runs its event loop; without it exec() would
    // wait for a click that never comes.
    QTimer::singleShot(0, form, [form] {
        form->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
    });
    form->exec();
    // exec() returning with the form hidden shows that BitBtn2 ends the modal loop.
    QVERIFY(!form->isVisible());
}

void JsFormTest::longestResultFitsAndIsSelected()
{
    Calculator c;
    // The form is shown so the layout gives the boxes their real widths.
    c.form.show();
    QLineEdit *input = c.get("rb1e1");
    QLineEdit *result = c.get("rb1e2");
    // 1E400 is beyond the largest double, about 1.8E308, so the expected 15-digit result requires
    // the form to compute past that range.
    input->setText("1E400");
    c.button("BitBtn1")->click();
    QCOMPARE(result->text(), "8.54700854700855E399");
    for (const char *box : {"rb1e1", "rb1e2", "rb2e1", "rb2e2"}) {
        QLineEdit *edit = c.get(box);
        // The widest text a box may need is a negative result with a negative exponent, and every
        // box must fit it, not only the result box.
        QVERIFY2(edit->width() > edit->fontMetrics().horizontalAdvance("-8.54700854700855E-399"), box);
    }
    // After computing, the whole result is selected, ready to be copied.
    QCOMPARE(result->selectedText(), result->text());
}

int runJsFormTest(int argc, char **argv)
{
    JsFormTest test;
    // qExec returns zero when every test passes.
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_jsform.moc"
