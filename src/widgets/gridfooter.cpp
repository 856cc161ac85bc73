/*
 * Paints a footer strip under a DbGrid with one cell per visible column. Each cell's position and
 * width come from the grid's horizontal header at paint time, so the footer follows column sizes
 * and horizontal scrolling. Each cell shows the grid's footerText in its column's footer colour
 * and alignment.
 */
#include "gridfooter.h"

#include "dbgrid.h"

#include <QHeaderView>
#include <QPainter>

namespace vexa {

GridFooter::GridFooter(DbGrid *grid) : QWidget(grid), m_grid(grid)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QSize GridFooter::sizeHint() const
{
    // One text line plus 8 pixels of padding; the width is left to the grid's layout.
    return QSize(0, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QHeaderView *header = m_grid->horizontalHeader();
    const QColor line = palette().color(QPalette::Mid);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // Viewport positions shift with horizontal scrolling, so footer cells move with the grid's
        // columns.
        const QRect cell(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
        painter.setPen(line);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        // columns() is indexed by header section, so the column list must have an entry for each
        // section.
        const GridColumn &spec = m_grid->columns().at(column);
        painter.setPen(spec.footerColor.isValid() ? spec.footerColor : palette().color(QPalette::ButtonText));
        // Three pixels on each side keep the text off the divider lines.
        painter.drawText(cell.adjusted(3, 0, -3, 0), spec.footerAlignment.toInt(), m_grid->footerText(column));
    }
    painter.setPen(line);
    painter.drawLine(rect().topLeft(), rect().topRight());
}

} // namespace vexa
