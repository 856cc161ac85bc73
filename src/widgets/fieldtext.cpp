/*
 * Converts between field values and the text bound controls show and accept: invalid, null and
 * byte-array values show empty, booleans show as True or False text, and an emptied box becomes a
 * null value.
 */
#include "fieldtext.h"

#include <QByteArray>

namespace vexa::FieldText {

QString display(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<QByteArray>())
        return QString();
    if (value.metaType() == QMetaType::fromType<bool>())
        return tickText(value.toBool());
    return value.toString();
}

QVariant typed(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool isTicked(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    // A non-bool value is compared as text, so a numeric 1 is not ticked.
    return value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString tickText(bool ticked)
{
    return ticked ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace vexa::FieldText
