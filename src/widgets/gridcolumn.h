#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>

namespace vexa {

// One column of a DbGrid: the field it shows and how, its title, and what its
// footer cell holds. Written with designated initialisers, e.g.
// GridColumn{.field = "数量", .width = 76, .footer = GridColumn::Footer::Sum}.
struct GridColumn
{
    enum class Footer { None, Text, Sum };

    QString field{};
    QString title{}; // empty: the field's name
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    bool readOnly = false;
    bool hidden = false;
    bool titleButton = false; // clicking the title sorts by the column
    bool ellipsis = false;    // cells carry an ellipsis button
    std::function<QString(const QVariant &)> format{}; // the text shown; empty: the plain text
    Footer footer = Footer::None;
    QString footerText{};
    QColor footerColor{}; // invalid: the palette's text colour
    Qt::Alignment footerAlignment = Qt::AlignRight | Qt::AlignVCenter;

    QString shownTitle() const { return title.isEmpty() ? field : title; }
};

} // namespace vexa
