#pragma once

#include <QMap>
#include <QPointF>
#include <QString>

namespace vexa {

// How far, in mm, to move a page printed on paper so that it lines up with
// pre-printed stationery: one offset per printer name, and a default for any
// other printer. Negative values move left and up.
class PrintOffsets
{
public:
    QPointF defaultOffset() const { return m_default; }
    void setDefaultOffset(const QPointF &mm) { m_default = mm; }

    // The printer's own offset, or the default when it has none.
    QPointF offsetFor(const QString &printerName) const;
    void setOffset(const QString &printerName, const QPointF &mm);
    void removeOffset(const QString &printerName);
    const QMap<QString, QPointF> &printerOffsets() const { return m_printers; }

    bool operator==(const PrintOffsets &) const = default;

private:
    QPointF m_default;
    QMap<QString, QPointF> m_printers;
};

} // namespace vexa
