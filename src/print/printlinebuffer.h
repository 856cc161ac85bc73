#pragma once

#include <QString>

#include <array>

namespace vexa {

// The texts an invoice form prints in its goods area: eight slots of eight
// cells (one slot per line, in the line grid's order) and the amount and tax
// totals over every line of the invoice.
class PrintLineBuffer
{
public:
    static constexpr int kSlots = 8;
    enum Cell { Name, Model, Unit, Quantity, UnitPrice, Amount, TaxRate, Tax, kCells };

    // slot 0..7, cell as above.
    const QString &cell(int slot, Cell cell) const { return m_cells[slot][cell]; }
    void setCell(int slot, Cell cell, const QString &text) { m_cells[slot][cell] = text; }

    QString amountTotal;
    QString taxTotal;
    // Lines of the invoice, those beyond the eighth included.
    int lineCount = 0;

    // Every cell and both totals empty.
    void ClearPrintLineBuffer();

    // The template object that prints a cell: "H1".."SE8" (slot 0..7).
    static QString objectName(int slot, Cell cell);

private:
    std::array<std::array<QString, kCells>, kSlots> m_cells;
};

} // namespace vexa
