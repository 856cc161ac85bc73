/*
 * Lays one object's written values over its template object. Each field a setter wrote replaces
 * the template's value, and every other field keeps the template's value.
 */
#include "reportfill.h"

namespace vexa {

ReportObject ReportFill::applied(const QString &key, const ReportObject &object) const
{
    const auto it = m_values.constFind(key);
    // An object with no entry under its key comes back unchanged.
    if (it == m_values.constEnd())
        return object;
    ReportObject filled = object;
    if (it->text)
        filled.text = *it->text;
    if (it->picture)
        filled.picture = *it->picture;
    if (it->width)
        filled.rect.setWidth(*it->width);
    if (it->height)
        filled.rect.setHeight(*it->height);
    if (it->visible)
        filled.visible = *it->visible;
    return filled;
}

} // namespace vexa
