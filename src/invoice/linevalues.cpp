/*
 * Implements the line arithmetic and name-based access to a line's six fields. Each line* function
 * computes one derived value. Each set* function stores a value and, through assign(), calls the
 * next set* in the chain. lineFieldName and lineFieldByName map fields to column names.
 * typeIntoLineField parses text and dispatches to the matching set*, and lineValuesText lists all
 * six fields.
 */
#include "linevalues.h"

#include "numbertext.h"
#include "pricearithmetic.h"

#include <QStringList>

namespace vexa {

namespace {

long double valueOf(std::optional<double> field)
{
    // An empty field counts as 0, so a line with no quantity gets an amount and a tax of 0.
    return field.value_or(0.0);
}

} // namespace

Money lineAmount(const LineValues &line)
{
    // Example: 单价 100 and 数量 3 give 30000 fen, which fromFen rounds to a whole fen, giving 300.00.
    return Money::fromFen(valueOf(line.unitPrice) * valueOf(line.quantity) * 100);
}

Money lineTax(const LineValues &line)
{
    // Dividing by 100 turns the percent into a fraction, and multiplying by 100 turns yuan into
    // fen. Example: 税率 13, 数量 1 and 单价 100 give 1300 fen, which is 13.00.
    return Money::fromFen(valueOf(line.taxRate) * valueOf(line.quantity)
                          * valueOf(line.unitPrice) / 100 * 100);
}

double lineUnitPrice(const LineValues &line)
{
    // Example: 其它4 of 117 divided by 1.17 gives 100. The result is kept to 7 decimals in long
    // double before it narrows to double.
    return static_cast<double>(
        roundedToScale(valueOf(line.inclusivePrice) / kTaxInclusiveFactor, 10'000'000));
}

// Stores value into field and runs the reaction that follows it. The work is
// done on a copy that is stored only when the whole chain succeeded, so a value
// out of range leaves the line as it was.
template<typename T, typename Reaction>
void assign(LineValues &line, std::optional<T> LineValues::*field, std::optional<T> value,
            Reaction reaction)
{
    LineValues next = line;
    next.*field = value;
    reaction(next);
    line = next;
}

void setQuantity(LineValues &line, std::optional<double> value)
{
    // Each set* passes the freshly computed value to the next set*, so one assignment runs the
    // whole chain inside a single copy.
    assign(line, &LineValues::quantity, value, [](LineValues &l) { setAmount(l, lineAmount(l)); });
}

void setInclusivePrice(LineValues &line, std::optional<double> value)
{
    assign(line, &LineValues::inclusivePrice, value,
           [](LineValues &l) { setUnitPrice(l, lineUnitPrice(l)); });
}

void setUnitPrice(LineValues &line, std::optional<double> value)
{
    assign(line, &LineValues::unitPrice, value, [](LineValues &l) { setAmount(l, lineAmount(l)); });
}

void setAmount(LineValues &line, std::optional<Money> value)
{
    assign(line, &LineValues::amount, value, [](LineValues &l) { setTax(l, lineTax(l)); });
}

void setTaxRate(LineValues &line, std::optional<double> value)
{
    assign(line, &LineValues::taxRate, value, [](LineValues &l) { setTax(l, lineTax(l)); });
}

void setTax(LineValues &line, std::optional<Money> value)
{
    // 税额 ends every chain because no field is derived from it.
    line.tax = value;
}

QString lineFieldName(LineField field)
{
    switch (field) {
    case LineField::Quantity: return QStringLiteral("数量");
    case LineField::InclusivePrice: return QStringLiteral("其它4");
    case LineField::UnitPrice: return QStringLiteral("单价");
    case LineField::Amount: return QStringLiteral("金额");
    case LineField::TaxRate: return QStringLiteral("税率");
    case LineField::Tax: return QStringLiteral("税额");
    }
    // Every enumerator returns above, so only a value outside the enum reaches here.
    Q_UNREACHABLE();
}

std::optional<LineField> lineFieldByName(QStringView name)
{
    // This is a linear search over the six names; an unknown name gives nullopt.
    for (const LineField field : kLineFields) {
        if (lineFieldName(field) == name)
            return field;
    }
    return std::nullopt;
}

std::optional<long double> lineFieldValue(const LineValues &line, LineField field)
{
    const auto plain = [](std::optional<double> v) -> std::optional<long double> {
        return v ? std::optional<long double>(*v) : std::nullopt;
    };
    const auto money = [](std::optional<Money> v) -> std::optional<long double> {
        // Money is converted to yuan, so a tax of 1300 fen reads as 13.
        return v ? std::optional<long double>(v->yuan()) : std::nullopt;
    };
    switch (field) {
    case LineField::Quantity: return plain(line.quantity);
    case LineField::InclusivePrice: return plain(line.inclusivePrice);
    case LineField::UnitPrice: return plain(line.unitPrice);
    case LineField::Amount: return money(line.amount);
    case LineField::TaxRate: return plain(line.taxRate);
    case LineField::Tax: return money(line.tax);
    }
    Q_UNREACHABLE();
}

QString lineValuesText(const LineValues &line)
{
    QStringList texts;
    for (const LineField field : kLineFields) {
        const std::optional<long double> value = lineFieldValue(line, field);
        // An empty field yields its name followed by "=" and nothing after it.
        texts << lineFieldName(field) + QLatin1Char('=') + (value ? generalText(*value) : QString());
    }
    return texts.join(QLatin1Char(' '));
}

void typeIntoLineField(LineValues &line, LineField field, const QString &text)
{
    // Text that is blank after trimming empties the field and never reaches the parser.
    const bool blank = text.trimmed().isEmpty();
    const auto plain = [&]() -> std::optional<double> {
        return blank ? std::nullopt : std::optional<double>(parseDouble(text));
    };
    const auto money = [&]() -> std::optional<Money> {
        // The text is parsed in extended precision, then fromYuan rounds it to the nearest
        // ten-thousandth.
        return blank ? std::nullopt : std::optional<Money>(Money::fromYuan(parseNumber(text)));
    };
    switch (field) {
    // Each case returns the result of its void set*, which ends the switch.
    case LineField::Quantity: return setQuantity(line, plain());
    case LineField::InclusivePrice: return setInclusivePrice(line, plain());
    case LineField::UnitPrice: return setUnitPrice(line, plain());
    case LineField::Amount: return setAmount(line, money());
    case LineField::TaxRate: return setTaxRate(line, plain());
    case LineField::Tax: return setTax(line, money());
    }
}

} // namespace vexa
