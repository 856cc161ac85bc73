/*
 * Clears the goods-area buffer and maps a slot and cell to their template object.
 */
#include "printlinebuffer.h"

namespace vexa {

void PrintLineBuffer::ClearPrintLineBuffer()
{
    for (auto &slot : m_cells)
        slot.fill(QString());
    amountTotal.clear();
    taxTotal.clear();
    lineCount = 0;
}

QString PrintLineBuffer::objectName(int slot, Cell cell)
{
    // The array is indexed by Cell, so its order must follow the enum: slot 0 with Amount gives
    // JE1.
    static const char *const prefixes[kCells] = {"H", "G", "DW", "SL", "DJ", "JE", "S", "SE"};
    return QString::fromLatin1(prefixes[cell]) + QString::number(slot + 1);
}

} // namespace vexa
