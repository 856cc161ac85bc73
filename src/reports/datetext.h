#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace vexa {

// Dates as the report window's boxes hold them: written in the system's short
// date format (with the year in four digits, so a year never changes its
// century on the way back), read in that format and also as yyyy-MM-dd and
// yyyy/M/d.
class DateText
{
public:
    static QString shortFormat();
    static QString format(const QDate &date);
    // The date a box's text names; nothing when it names none.
    static std::optional<QDate> parse(const QString &text);
};

} // namespace vexa
