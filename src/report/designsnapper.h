#pragma once

#include <QList>
#include <QRectF>
#include <optional>

namespace vexa {

// Where a dragged object lands in the designer. An edge or centre that comes
// within the tolerance of another object's edge or centre snaps to it and
// shows a guide there; otherwise, with the grid on, the object's corner or
// the dragged edge snaps to the grid. All in report units.
class DesignSnapper
{
public:
    struct Snapped
    {
        QRectF rect;
        std::optional<double> guideX;  // a vertical guide at this x
        std::optional<double> guideY;  // a horizontal guide at this y
    };

    // targets: rectangles to line up with (the other objects, the page's
    // printable area). gridStep 0 switches the grid off.
    DesignSnapper(QList<QRectF> targets, double gridStep, double tolerance);

    // rect moved by the operator's drag; returns it moved to where it snaps.
    Snapped move(const QRectF &rect) const;
    // rect with edges dragged; returns it with those edges snapped.
    Snapped resize(const QRectF &rect, Qt::Edges edges) const;

private:
    struct Match
    {
        double shift;
        double guide;
    };
    // The smallest shift that puts one of coordinates on a target line.
    std::optional<Match> nearest(std::initializer_list<double> coordinates, Qt::Orientation along) const;
    double toGrid(double coordinate) const;
    // Snaps one coordinate: to a target, else to the grid.
    double snapped(double coordinate, Qt::Orientation along, std::optional<double> &guide) const;

    QList<double> m_xs;
    QList<double> m_ys;
    double m_gridStep;
    double m_tolerance;
};

} // namespace vexa
