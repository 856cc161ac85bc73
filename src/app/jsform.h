#pragma once

#include "pricecalculator.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexa {

// The price and tax calculator (价税计算): converts a price or amount between
// its tax-inclusive and tax-exclusive forms so the operator can copy the
// result into an invoice line. It reads and writes no data.
class JsForm : public QDialog
{
    Q_OBJECT

public:
    explicit JsForm(QWidget *parent = nullptr);

private:
    void rb1Click();
    void rb2e1Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // Writes one direction's result, or asks for its input when that is empty.
    static void compute(PriceCalculator::Direction direction, const QLineEdit *input,
                        QLineEdit *result, const QString &missingInput);

    QRadioButton *rb1;
    QLineEdit *rb1e1;
    QLineEdit *rb1e2;
    QRadioButton *rb2;
    QLineEdit *rb2e1;
    QLineEdit *rb2e2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

} // namespace vexa
