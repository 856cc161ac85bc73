/*
 * Draws a millimetre ruler along one edge of the design canvas. It turns report units into its own
 * pixels through the canvas's unit transform plus the offset between the canvas and the ruler on
 * screen. It repaints when the canvas moves or resizes (seen through an event filter), when the
 * document or its selection changes, and when setPointer gets a new mouse position. Each paint
 * shades the selection's extent, then draws ticks and labels spaced by the current pixels per
 * millimetre, then the pointer line and a border line.
 */
#include "designruler.h"

#include "designcanvas.h"
#include "designdocument.h"
#include "reportunits.h"

#include <QEvent>
#include <QPainter>
#include <array>
#include <cmath>

namespace vexa {

DesignRuler::DesignRuler(Qt::Orientation orientation, DesignCanvas *canvas, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_canvas(canvas)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
    // The ruler's pixels depend on where the canvas sits relative to it, so the canvas's Move and
    // Resize events are the moments its numbers shift.
    canvas->installEventFilter(this);
    // qOverload picks the no-argument update() among QWidget's overloads.
    connect(canvas->document(), &DesignDocument::changed, this, qOverload<>(&QWidget::update));
    connect(canvas->document(), &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
}

bool DesignRuler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    // The event is passed on and never consumed, so the canvas still handles it.
    return QWidget::eventFilter(watched, event);
}

QSize DesignRuler::sizeHint() const
{
    return QSize(kThickness, kThickness);
}

void DesignRuler::setPointer(std::optional<double> units)
{
    m_pointer = units;
    update();
}

int DesignRuler::length() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

double DesignRuler::toRuler(double units) const
{
    // Both coordinates get the same value so one mapping serves either orientation; only the
    // matching component is used below.
    const QPointF onCanvas = m_canvas->toWidget(QPointF(units, units));
    // The canvas origin in this ruler's coordinates, found through global positions because the
    // two widgets need not share a parent.
    const QPoint shift = mapFromGlobal(m_canvas->mapToGlobal(QPoint(0, 0)));
    return m_orientation == Qt::Horizontal ? shift.x() + onCanvas.x() : shift.y() + onCanvas.y();
}

void DesignRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const bool horizontal = m_orientation == Qt::Horizontal;

    const DesignDocument *document = m_canvas->document();
    QRectF selected;
    for (int index : document->selection()) {
        const QRectF r = document->shown(index).rect.normalized();
        // Rectangles are normalized first so objects with negative width or height still count by
        // their true extent; the first one starts the union.
        selected = selected.isNull() ? r : selected.united(r);
    }
    if (!document->selection().isEmpty()) {
        const double a = toRuler(horizontal ? selected.left() : selected.top());
        const double b = toRuler(horizontal ? selected.right() : selected.bottom());
        const QRectF band = horizontal ? QRectF(a, 0, b - a, height()) : QRectF(0, a, width(), b - a);
        painter.fillRect(band, QColor(0, 102, 204, 50));
    }

    const double zero = toRuler(0);
    // zero is the ruler pixel of the margin corner and pxPerMm how far one millimetre moves it. A
    // non-positive value returns early, leaving only the selection band without ticks, pointer or
    // border.
    const double pxPerMm = toRuler(ReportUnits::fromMm(1)) - zero;
    if (pxPerMm <= 0)
        return;
    constexpr std::array labelSteps{1, 2, 5, 10, 20, 50, 100, 200};
    int labelStep = labelSteps.back();
    // Picks the first label step at least 36 px long: with 3.78 px per mm, 5 mm is 18.9 px and 10
    // mm is 37.8 px, so labels fall every 10 mm; with 0.5 px per mm it is 100 mm at 50 px.
    for (int step : labelSteps) {
        if (step * pxPerMm >= 36) {
            labelStep = step;
            break;
        }
    }
    // Ticks every millimetre while one is at least 4 px, else every 5 mm while 5 mm reach 4 px,
    // else every 10 mm; 3.78 px per mm gives 5 mm ticks.
    const int tickStep = pxPerMm >= 4 ? 1 : (pxPerMm * 5 >= 4 ? 5 : 10);
    // Rounds the millimetre at the ruler's start down to a tick multiple, so ticks before the
    // margin corner are negative yet aligned: zero 100, 3.78 px per mm, step 5 gives floor(-5.29)
    // = -6, so -30 mm.
    const int fromMm = int(std::floor(-zero / pxPerMm / tickStep)) * tickStep;
    const int toMm = int(std::ceil((length() - zero) / pxPerMm));
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::WindowText));
    const int thickness = kThickness;
    for (int mm = fromMm; mm <= toMm; mm += tickStep) {
        const double at = zero + mm * pxPerMm;
        // Tick lengths of 11, 7 and 4 px for the 22 px thickness; % on negative exact multiples is
        // still 0, so the scale is symmetric around zero.
        const int tick = mm % labelStep == 0 ? thickness / 2 : (mm % 5 == 0 ? thickness / 3 : thickness / 5);
        if (horizontal)
            painter.drawLine(QPointF(at, thickness - tick), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, at), QPointF(thickness, at));
        if (mm % labelStep != 0)
            continue;
        const QString label = QString::number(mm);
        if (horizontal) {
            painter.drawText(QPointF(at + 2, 10), label);
        } else {
            painter.save();
            // Vertical labels are rotated to run along the ruler, placed 2 px past their tick.
            painter.translate(10, at + 2);
            painter.rotate(90);
            painter.drawText(QPointF(0, 0), label);
            painter.restore();
        }
    }
    if (m_pointer) {
        painter.setPen(QColor(220, 0, 140));
        const double at = toRuler(*m_pointer);
        if (horizontal)
            painter.drawLine(QPointF(at, 0), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(0, at), QPointF(thickness, at));
    }
    // The border sits on the edge that ticks are drawn from.
    painter.setPen(palette().color(QPalette::Mid));
    if (horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());
}

} // namespace vexa
