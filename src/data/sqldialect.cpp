#include "sqldialect.h"

#include "database.h"
#include "error.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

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
    sqlite3 *db = database.sqliteHandle();
    if (!db)
        throw Error(QStringLiteral("数据库连接不支持本程序需要的函数。"));
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function(db, "Str", 1, flags, nullptr, strFunction, nullptr, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("无法在数据库连接上登记函数 Str：%1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace vexa
