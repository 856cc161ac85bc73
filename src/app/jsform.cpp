/*
 * Builds the price and tax calculator dialog, which offers two conversion directions, each a radio
 * button over an input box and a result box. Checking a direction clears the other direction's
 * boxes, so only one pair ever shows figures. "确定" passes the checked direction's input text to
 * PriceCalculator::convertText through compute, and "关闭" closes the dialog. compute asks for the
 * input when it is empty and runs the conversion inside guarded.
 */
#include "jsform.h"

#include "errorguard.h"
#include "prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vexa {

namespace {

// Returns the same pointer it was given, so the constructor's member initializers can create and
// name each widget in one expression.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// One direction's two boxes under its radio button, each with its label.
void addDirection(QGridLayout *grid, QRadioButton *radio, const QString &inputLabel,
                  QLineEdit *input, const QString &resultLabel, QLineEdit *result)
{
    // Each call places its three rows (radio, input, result) below the rows already in the grid,
    // so the second direction stacks under the first.
    const int row = grid->rowCount();
    grid->addWidget(radio, row, 0, 1, 2);
    grid->addWidget(new QLabel(inputLabel), row + 1, 0, Qt::AlignRight);
    grid->addWidget(input, row + 1, 1);
    grid->addWidget(new QLabel(resultLabel), row + 2, 0, Qt::AlignRight);
    grid->addWidget(result, row + 2, 1);
}

} // namespace

JsForm::JsForm(QWidget *parent)
    : QDialog(parent),
      rb1(named(new QRadioButton(QStringLiteral("含税价(金额) --> 不含税价(金额)")), "rb1")),
      rb1e1(named(new QLineEdit, "rb1e1")),
      rb1e2(named(new QLineEdit, "rb1e2")),
      rb2(named(new QRadioButton(QStringLiteral("不含税价(金额) --> 含税价(金额)")), "rb2")),
      rb2e1(named(new QLineEdit, "rb2e1")),
      rb2e2(named(new QLineEdit, "rb2e2")),
      BitBtn1(named(new QPushButton(QStringLiteral("&T 确定")), "BitBtn1")),
      BitBtn2(named(new QPushButton(QStringLiteral("&X 关闭")), "BitBtn2"))
{
    setObjectName(QStringLiteral("jsForm"));
    setWindowTitle(QStringLiteral("价税计算"));
    setModal(true);
    // The initial check happens before the toggled connections exist, so rb1Click does not run
    // during construction; the boxes start empty anyway.
    rb1->setChecked(true);

    // Every box holds the longest text the rules give (15 significant digits
    // and a three-digit exponent) without scrolling.
    const int width = rb1e1->fontMetrics().horizontalAdvance(QStringLiteral("-8.54700854700855E-399")) + 24;
    for (QLineEdit *box : {rb1e1, rb1e2, rb2e1, rb2e2})
        box->setMinimumWidth(width);

    auto *grid = new QGridLayout;
    addDirection(grid, rb1, QStringLiteral("含税价："), rb1e1, QStringLiteral("不含税价："), rb1e2);
    addDirection(grid, rb2, QStringLiteral("不含税价："), rb2e1, QStringLiteral("含税价："), rb2e2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("提示： 计算结果可以用鼠标复制粘贴")));
    layout->addLayout(buttons);

    // The two radio buttons share this window as parent, so they exclude
    // each other; selecting one clears the other direction's boxes.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires for both the button turning on and the one turning off; acting only on
        // true clears the boxes once per switch.
        if (on)
            rb1Click();
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb2e1Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &JsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &JsForm::BitBtn2Click);
}

void JsForm::rb1Click()
{
    rb2e1->clear();
    rb2e2->clear();
}

void JsForm::rb2e1Click()
{
    rb1e1->clear();
    rb1e2->clear();
}

void JsForm::BitBtn1Click()
{
    // The two radio buttons exclude each other, so at most one of these branches runs per click.
    if (rb1->isChecked())
        compute(PriceCalculator::Direction::InclusiveToExclusive, rb1e1, rb1e2,
                QStringLiteral("请输入含税价"));
    if (rb2->isChecked())
        compute(PriceCalculator::Direction::ExclusiveToInclusive, rb2e1, rb2e2,
                QStringLiteral("请输入不含税价"));
}

void JsForm::BitBtn2Click()
{
    close();
}

void JsForm::compute(PriceCalculator::Direction direction, const QLineEdit *input,
                     QLineEdit *result, const QString &missingInput)
{
    // Only a truly empty box is refused; text of spaces or letters goes on to convertText.
    if (input->text().isEmpty()) {
        Prompter::instance().inform(missingInput, QStringLiteral("信息"));
        return;
    }
    // setText runs only after convertText returns, so a conversion that throws leaves the old
    // result, focus and selection untouched.
    guarded([&] {
        result->setText(PriceCalculator::convertText(direction, input->text()));
        // Selected and focused, so Ctrl+C (or the mouse) copies it at once.
        result->setFocus();
        result->selectAll();
    });
}

} // namespace vexa
