/*
 * Works out where a dragged or resized rectangle lands. The constructor gathers the left, centre
 * and right x lines and the top, centre and bottom y lines of every target. nearest finds the
 * smallest shift, within the tolerance, that puts a candidate coordinate on one of those lines.
 * move and resize apply that shift per axis and fall back to the grid when no line is close, so an
 * object can follow a guide in x and the grid in y.
 */
#include "designsnapper.h"

#include <cmath>

namespace vexa {

DesignSnapper::DesignSnapper(QList<QRectF> targets, double gridStep, double tolerance)
    : m_gridStep(gridStep), m_tolerance(tolerance)
{
    // Normalizing gives rectangles of negative size their true left and right; all three lines of
    // each target are kept.
    for (const QRectF &t : std::as_const(targets)) {
        const QRectF r = t.normalized();
        m_xs << r.left() << r.center().x() << r.right();
        m_ys << r.top() << r.center().y() << r.bottom();
    }
}

std::optional<DesignSnapper::Match> DesignSnapper::nearest(std::initializer_list<double> coordinates,
                                                           Qt::Orientation along) const
{
    const QList<double> &lines = along == Qt::Horizontal ? m_xs : m_ys;
    std::optional<Match> best;
    for (double c : coordinates) {
        for (double line : lines) {
            const double shift = line - c;
            if (std::abs(shift) <= m_tolerance && (!best || std::abs(shift) < std::abs(best->shift)))
                best = Match{shift, line};
        }
    }
    return best;
}

double DesignSnapper::toGrid(double coordinate) const
{
    if (m_gridStep <= 0)
        return coordinate;
    // Rounds to the nearest multiple of the step, half away from zero: with step 5, 12.4 goes to
    // 10 and 12.5 goes to 15.
    return std::round(coordinate / m_gridStep) * m_gridStep;
}

double DesignSnapper::snapped(double coordinate, Qt::Orientation along, std::optional<double> &guide) const
{
    if (const auto match = nearest({coordinate}, along)) {
        guide = match->guide;
        return coordinate + match->shift;
    }
    return toGrid(coordinate);
}

DesignSnapper::Snapped DesignSnapper::move(const QRectF &rect) const
{
    Snapped result{rect, {}, {}};
    // All three x candidates compete, and the winning shift moves the whole rectangle, so its size
    // is kept; with no match only the left edge is put on the grid.
    if (const auto x = nearest({rect.left(), rect.center().x(), rect.right()}, Qt::Horizontal)) {
        result.rect.translate(x->shift, 0);
        result.guideX = x->guide;
    } else {
        result.rect.moveLeft(toGrid(rect.left()));
    }
    if (const auto y = nearest({rect.top(), rect.center().y(), rect.bottom()}, Qt::Vertical)) {
        result.rect.translate(0, y->shift);
        result.guideY = y->guide;
    } else {
        result.rect.moveTop(toGrid(rect.top()));
    }
    return result;
}

DesignSnapper::Snapped DesignSnapper::resize(const QRectF &rect, Qt::Edges edges) const
{
    Snapped result{rect, {}, {}};
    QRectF &r = result.rect;
    // Each dragged edge snaps on its own, and guide is written only on a match, so the right
    // edge's guide replaces the left edge's guide when both match.
    if (edges & Qt::LeftEdge)
        r.setLeft(snapped(r.left(), Qt::Horizontal, result.guideX));
    if (edges & Qt::RightEdge)
        r.setRight(snapped(r.right(), Qt::Horizontal, result.guideX));
    if (edges & Qt::TopEdge)
        r.setTop(snapped(r.top(), Qt::Vertical, result.guideY));
    if (edges & Qt::BottomEdge)
        r.setBottom(snapped(r.bottom(), Qt::Vertical, result.guideY));
    return result;
}

} // namespace vexa
