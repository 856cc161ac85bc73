#pragma once

#include "money.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vexa {

// The numeric fields of one invoice line. An empty field (std::nullopt) is not
// a zero, but it reads as 0 in every computation.
struct LineValues
{
    std::optional<double> quantity;       // 数量
    std::optional<double> inclusivePrice; // 其它4, unit price including tax
    std::optional<double> unitPrice;      // 单价, unit price excluding tax
    std::optional<Money> amount;          // 金额
    std::optional<double> taxRate;        // 税率, in percent
    std::optional<Money> tax;             // 税额

    bool operator==(const LineValues &) const = default;
};

// The single steps of the line reactions, for callers whose own field
// assignments chain them (a dataset's field reactions).
// 金额 = rounded(单价 × 数量 × 100) ÷ 100
Money lineAmount(const LineValues &line);
// 税额 = rounded(税率 × 数量 × 单价 ÷ 100 × 100) ÷ 100: from quantity and price,
// not from a typed 金额.
Money lineTax(const LineValues &line);
// 单价 = rounded(其它4 ÷ 1.17 × 10^7) ÷ 10^7
double lineUnitPrice(const LineValues &line);

// Assigning a field stores the value and runs its whole reaction chain before
// returning, every time, even for an equal value:
// 其它4 -> 单价 -> 金额 -> 税额; 数量 -> 金额 -> 税额; 税率 -> 税额; 税额 alone.
void setQuantity(LineValues &line, std::optional<double> value);
void setInclusivePrice(LineValues &line, std::optional<double> value);
void setUnitPrice(LineValues &line, std::optional<double> value);
void setAmount(LineValues &line, std::optional<Money> value);
void setTaxRate(LineValues &line, std::optional<double> value);
void setTax(LineValues &line, std::optional<Money> value);

// The six fields by their column names, for callers that work on names.
enum class LineField { Quantity, InclusivePrice, UnitPrice, Amount, TaxRate, Tax };
inline constexpr LineField kLineFields[] = {LineField::Quantity, LineField::InclusivePrice,
                                            LineField::UnitPrice, LineField::Amount,
                                            LineField::TaxRate, LineField::Tax};

// "数量", "其它4", "单价", "金额", "税率", "税额".
QString lineFieldName(LineField field);
std::optional<LineField> lineFieldByName(QStringView name);

// The field's value in yuan or plain number; std::nullopt when empty.
std::optional<long double> lineFieldValue(const LineValues &line, LineField field);

// "数量=1 其它4=117 单价=100 金额=100 税率=13 税额=13": every field in the
// general number form, nothing after "=" when empty.
QString lineValuesText(const LineValues &line);

// Assigns typed text to a field as the grid does: blank text empties the field,
// other text must be a number (vexa::Error otherwise, and nothing changes);
// 金额 and 税额 keep four decimals. The field's reactions run.
void typeIntoLineField(LineValues &line, LineField field, const QString &text);

} // namespace vexa
