/*
 * Stores one offset per printer in a map keyed by exact printer name; offsetFor falls back to the
 * default for any name not in it.
 */
#include "printoffsets.h"

namespace vexa {

QPointF PrintOffsets::offsetFor(const QString &printerName) const
{
    return m_printers.value(printerName, m_default);
}

void PrintOffsets::setOffset(const QString &printerName, const QPointF &mm)
{
    // Inserting again with the same name replaces the earlier offset.
    m_printers.insert(printerName, mm);
}

void PrintOffsets::removeOffset(const QString &printerName)
{
    m_printers.remove(printerName);
}

} // namespace vexa
