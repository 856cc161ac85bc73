#include "sqldialect.h"

#include "database.h"
#include "error.h"
#include "money.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace vexa {

namespace {

// Digits without leading zeros; "0" when nothing but zeros is left.
QString withoutLeadingZeros(QStringView digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first).toString();
}

QString signedText(bool negative, const QString &magnitude)
{
    return (negative ? QLatin1Char('-') : QLatin1Char(' ')) + magnitude;
}

QString numberText(const QString &raw)
{
    const QString text = raw.trimmed();
    // Whole numbers keep every digit: invoice numbers can be longer than a double holds exactly.
    static const QRegularExpression whole(QStringLiteral("^([+-]?)(\\d+)$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (match.hasMatch()) {
        const QString digits = withoutLeadingZeros(match.capturedView(2));
        return signedText(match.captured(1) == QLatin1String("-") && digits != QLatin1String("0"), digits);
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && std::isfinite(number))
        return signedText(number < 0, QString::number(std::abs(number), 'g', 15));
    return QLatin1Char(' ') + text;
}

// Str of a text of plain digits, as invoice numbers are, written straight
// into out; false for anything else. A report runs it once per invoice.
bool wholeNumberText(const char *text, int size, QByteArray &out)
{
    int begin = 0, end = size;
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    if (begin == end || (end - begin) > 64)
        return false;
    for (int i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    while (begin + 1 < end && text[begin] == '0')
        ++begin;
    out.resize(0);
    out.append(' ');
    out.append(text + begin, end - begin);
    return true;
}

void strFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3_value *arg = argv[0];
    QVariant value;
    switch (sqlite3_value_type(arg)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        value = qlonglong(sqlite3_value_int64(arg));
        break;
    case SQLITE_FLOAT:
        value = sqlite3_value_double(arg);
        break;
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arg));
        const int size = sqlite3_value_bytes(arg);
        thread_local QByteArray digits;
        if (wholeNumberText(text, size, digits)) {
            sqlite3_result_text(context, digits.constData(), int(digits.size()), SQLITE_TRANSIENT);
            return;
        }
        value = QString::fromUtf8(text, size);
        break;
    }
    }
    const QByteArray text = SqlDialect::str(value).toString().toUtf8();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The units of a plain decimal text such as "-12.5" or " 3 " with at most
// four decimals, below 10^11 yuan, where reading it through a double gives
// the same units; nothing for any other text. A report total reads a million.
std::optional<qint64> plainDecimalUnits(const char *text, int size)
{
    int i = 0, end = size;
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    const bool negative = i < end && text[i] == '-';
    if (i < end && (text[i] == '-' || text[i] == '+'))
        ++i;
    qint64 units = 0;
    int digits = 0, decimals = -1;
    for (; i < end; ++i) {
        if (text[i] == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (text[i] < '0' || text[i] > '9' || decimals == 4 || digits == 14)
            return std::nullopt;
        units = units * 10 + (text[i] - '0');
        ++digits;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0)
        return std::nullopt;
    for (int d = qMax(decimals, 0); d < 4; ++d)
        units *= 10;
    if (units >= qint64(1000000000000000))
        return std::nullopt;
    return negative ? -units : units;
}

// The amount a value reads as: a number, or a text trimmed and read as a
// C-locale number; nothing for other values.
std::optional<Money> moneyOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return Money::fromYuan(static_cast<double>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return Money::fromYuan(sqlite3_value_double(value));
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (const std::optional<qint64> units = plainDecimalUnits(text, size))
            return Money::fromUnits(*units);
        bool ok = false;
        const double number = QString::fromUtf8(text, size).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return Money::fromYuan(number);
    }
    }
}

void moneySumStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *total = static_cast<Money *>(sqlite3_aggregate_context(context, sizeof(Money)));
    if (!total) {
        sqlite3_result_error_nomem(context);
        return;
    }
    try {
        if (const std::optional<Money> amount = moneyOf(argv[0]))
            *total += *amount;
    } catch (const Error &e) {
        const QByteArray message = e.message().toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
}

void moneySumFinal(sqlite3_context *context)
{
    const auto *total = static_cast<const Money *>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_int64(context, total ? total->units() : 0);
}

// The connection's handle; functions cannot be registered without one.
sqlite3 *sqliteHandle(const Database &database)
{
    sqlite3 *db = database.sqliteHandle();
    if (!db)
        throw Error(QStringLiteral("数据库连接不支持本程序需要的函数。"));
    return db;
}

} // namespace

QVariant SqlDialect::str(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    if (value.typeId() == QMetaType::Double)
        return numberText(QString::number(value.toDouble(), 'g', 17));
    return numberText(value.toString());
}

void SqlDialect::install(const Database &database)
{
    // Redefining a function fails while a statement runs, so a connection that
    // has it already is left alone.
    {
        QSqlQuery probe = database.prepare(QStringLiteral("select 1"));
        if (probe.exec(QStringLiteral("select Str(1)")))
            return;
    }
    sqlite3 *db = sqliteHandle(database);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function(db, "Str", 1, flags, nullptr, strFunction, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db, "MoneySum", 1, flags, nullptr, nullptr, moneySumStep, moneySumFinal)
            != SQLITE_OK)
        throw Error(QStringLiteral("无法在数据库连接上登记函数：%1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

QString SqlDialect::collation(const Database &database, const QString &table, const QString &column)
{
    const char *name = nullptr;
    if (sqlite3_table_column_metadata(sqliteHandle(database), "main", table.toUtf8().constData(),
                                      column.toUtf8().constData(), nullptr, &name, nullptr, nullptr,
                                      nullptr) != SQLITE_OK
        || !name)
        throw Error(QStringLiteral("数据库中没有列 %1.%2。").arg(table, column));
    return QString::fromUtf8(name);
}

} // namespace vexa
