/*
 * Wires field-change reactions into a line dataset so that changing one field recomputes the field
 * that depends on it. Each reaction reads the current row's six numeric fields into a LineValues,
 * computes one value with the linevalues arithmetic and sets it on the dataset. That setValue
 * fires the next field's reaction, so the chain continues: 其它4 sets 单价, which sets 金额, which sets
 * 税额.
 */
#include "linereactions.h"

#include "dataset.h"
#include "linevalues.h"

namespace vexa {

namespace {

std::optional<double> doubleField(const Dataset &lines, LineField field)
{
    const QVariant v = lines.value(lineFieldName(field));
    // A null column becomes an empty field, which the arithmetic reads as 0.
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

std::optional<Money> moneyField(const Dataset &lines, LineField field)
{
    const QVariant v = lines.value(lineFieldName(field));
    return v.isNull() ? std::nullopt : std::optional<Money>(v.value<Money>());
}

// The current line's numeric fields as the arithmetic reads them.
LineValues currentLine(const Dataset &lines)
{
    LineValues line;
    line.quantity = doubleField(lines, LineField::Quantity);
    line.inclusivePrice = doubleField(lines, LineField::InclusivePrice);
    line.unitPrice = doubleField(lines, LineField::UnitPrice);
    line.amount = moneyField(lines, LineField::Amount);
    line.taxRate = doubleField(lines, LineField::TaxRate);
    line.tax = moneyField(lines, LineField::Tax);
    return line;
}

void assignAmount(Dataset &lines)
{
    // The whole row is read again at each step, so a value set earlier in the chain is seen here.
    lines.setValue(lineFieldName(LineField::Amount), QVariant::fromValue(lineAmount(currentLine(lines))));
}

void assignTax(Dataset &lines)
{
    lines.setValue(lineFieldName(LineField::Tax), QVariant::fromValue(lineTax(currentLine(lines))));
}

void assignUnitPrice(Dataset &lines)
{
    lines.setValue(lineFieldName(LineField::UnitPrice), lineUnitPrice(currentLine(lines)));
}

} // namespace

void attachLineReactions(Dataset &lines)
{
    // Each lambda captures this pointer by value, so the dataset must outlive its reactions.
    Dataset *d = &lines;
    // detailqryDSDesigner4Change, 5Change, 6Change, 7Change and 42Change.
    lines.onFieldChange(lineFieldName(LineField::Quantity), [d] { assignAmount(*d); });
    lines.onFieldChange(lineFieldName(LineField::UnitPrice), [d] { assignAmount(*d); });
    // A change to 金额 recomputes 税额, although lineTax reads quantity and unit price, not 金额.
    lines.onFieldChange(lineFieldName(LineField::Amount), [d] { assignTax(*d); });
    lines.onFieldChange(lineFieldName(LineField::TaxRate), [d] { assignTax(*d); });
    lines.onFieldChange(lineFieldName(LineField::InclusivePrice), [d] { assignUnitPrice(*d); });
}

} // namespace vexa
