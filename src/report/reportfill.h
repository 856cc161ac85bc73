#pragma once

#include "reportobject.h"

#include <QHash>
#include <optional>

namespace vexa {

// What a program writes into a loaded template (texts, pictures, sizes,
// visibility), kept apart from the template itself: the renderer shows both,
// but saving a template never stores a fill. Keys are object names in
// ASCII lower case.
class ReportFill
{
public:
    void setText(const QString &key, const QString &text) { m_values[key].text = text; }
    void setPicture(const QString &key, const ReportPicture &picture) { m_values[key].picture = picture; }
    void setWidth(const QString &key, double width) { m_values[key].width = width; }
    void setHeight(const QString &key, double height) { m_values[key].height = height; }
    void setVisible(const QString &key, bool visible) { m_values[key].visible = visible; }

    // Drops what was written into one object, e.g. when the operator edits it
    // in the designer and the template's own value should show again.
    void clear(const QString &key) { m_values.remove(key); }
    void clear() { m_values.clear(); }
    bool isEmpty() const { return m_values.isEmpty(); }

    // The template object with the filled values on top.
    ReportObject applied(const QString &key, const ReportObject &object) const;

    bool operator==(const ReportFill &) const = default;

private:
    struct Values
    {
        std::optional<QString> text;
        std::optional<ReportPicture> picture;
        std::optional<double> width;
        std::optional<double> height;
        std::optional<bool> visible;

        bool operator==(const Values &) const = default;
    };
    QHash<QString, Values> m_values;
};

} // namespace vexa
