/*
 * Interactive editing surface for one report page, drawn on PaperWidget. It hit-tests objects in
 * widget pixels and turns mouse input into a gesture held in m_gesture: press, move, resize or
 * rubber band. Every geometry, text and selection change goes through DesignDocument, and the
 * document's signals trigger repaints. A drag keeps the rectangles captured by startDrag and
 * recomputes from them on each mouse move, snapping through DesignSnapper and storing guide lines
 * for paintOverlay. An in-place QPlainTextEdit edits text objects; its text reaches the document
 * on Enter, focus loss, a zoom change or a new press. Painting adds a grid, faint hidden objects
 * and selection overlays.
 */
#include "designcanvas.h"

#include "designdocument.h"
#include "reportfonts.h"
#include "reportrenderer.h"
#include "reportunits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

namespace vexa {

namespace {

constexpr double kHandleSize = 7;   // pixels
constexpr double kHitSlack = 3;     // pixels around thin objects that still hit them
// Snap distance is given in pixels and converted to report units in snapper, so it feels the same
// at every zoom.
constexpr double kSnapPixels = 5;   // how near an edge must come to snap
constexpr double kHiddenOpacity = 0.3;
const QColor kSelection(0, 102, 204);
const QColor kGuide(220, 0, 140);

using Kind = ReportObject::Kind;

// Projects p onto segment ab and clamps the parameter to [0, 1]; a zero-length segment measures to
// a. Example: a (0,0), b (10,0), p (5,3) gives t 0.5 and distance 3.
double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / length2, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Rectangles are normalized first, so a line drawn right-to-left or upward still adds its true
// extent.
QRectF united(const QList<QRectF> &rects)
{
    QRectF all;
    for (const QRectF &r : rects)
        all = all.isNull() ? r.normalized() : all.united(r.normalized());
    return all;
}

// Edges are inclusive, so an object lying exactly on the band's border still counts as enclosed.
bool encloses(const QRectF &outer, const QRectF &inner)
{
    const QRectF r = inner.normalized();
    return outer.left() <= r.left() && r.right() <= outer.right() && outer.top() <= r.top()
           && r.bottom() <= outer.bottom();
}

// For a corner, top-left and bottom-right use the falling diagonal cursor, the other two corners
// the rising one. Example: LeftEdge|TopEdge has both flags set, which gives SizeFDiagCursor.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = bool(edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

// The editor stays hidden until editText. The event filter lets the canvas see the editor's keys
// and focus loss. A zoom change commits the edit, because the editor's font and geometry were set
// for the old zoom.
DesignCanvas::DesignCanvas(DesignDocument *document, QWidget *parent)
    : PaperWidget(parent), m_document(document), m_editor(new QPlainTextEdit(this))
{
    setPage(&document->report());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_editor->hide();
    m_editor->setFrameShape(QFrame::Box);
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editor->installEventFilter(this);
    connect(document, &DesignDocument::changed, this, [this] {
        updatePaperSize();
        update();
    });
    connect(document, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(this, &PaperWidget::zoomChanged, this, &DesignCanvas::commitTextEdit);
}

void DesignCanvas::setSnapToGrid(bool snap)
{
    m_snapToGrid = snap;
    update();
}

// Top-left of the visible area in report units, clamped at 0 while the margin above or left of the
// paper is in view.
QPointF DesignCanvas::viewOrigin() const
{
    const QPointF units = toUnits(visibleRegion().boundingRect().topLeft());
    return QPointF(qMax(0.0, units.x()), qMax(0.0, units.y()));
}

// Walks from the last object to the first, so the one drawn on top wins. A line is measured from
// its rect's top-left to its bottom-right, which keeps its direction even when the rect is not
// normalized.
int DesignCanvas::objectAt(const QPointF &pixel) const
{
    for (int i = m_document->objectCount() - 1; i >= 0; --i) {
        const ReportObject o = m_document->shown(i);
        const QRectF r = toWidget(o.rect).normalized();
        const QRectF outer = r.adjusted(-kHitSlack, -kHitSlack, kHitSlack, kHitSlack);
        switch (o.kind) {
        case Kind::Line:
            if (distanceToSegment(pixel, toWidget(o.rect.topLeft()), toWidget(o.rect.bottomRight())) <= kHitSlack)
                return i;
            break;
        case Kind::Frame: {
            // A frame is hit on its border, so what it surrounds stays reachable.
            const QRectF inner = r.adjusted(kHitSlack, kHitSlack, -kHitSlack, -kHitSlack);
            // A frame too small to have an inner area (under twice the slack) is hit anywhere
            // within its outer bounds.
            if (outer.contains(pixel) && !(inner.isValid() && inner.contains(pixel)))
                return i;
            break;
        }
        case Kind::Text:
        case Kind::Picture:
            if (outer.contains(pixel))
                return i;
            break;
        }
    }
    return -1;
}

// Lines get only their two end handles; other objects get four corners and four edge midpoints.
// Each handle carries its object's index and the edges it moves.
QList<DesignCanvas::Handle> DesignCanvas::handles() const
{
    QList<Handle> all;
    auto add = [&](const QPointF &at, int index, Qt::Edges edges) {
        QRectF r(0, 0, kHandleSize, kHandleSize);
        r.moveCenter(at);
        all.append({r, index, edges});
    };
    for (int index : m_document->selection()) {
        const ReportObject o = m_document->shown(index);
        const QRectF r = toWidget(o.rect);
        add(r.topLeft(), index, Qt::LeftEdge | Qt::TopEdge);
        add(r.bottomRight(), index, Qt::RightEdge | Qt::BottomEdge);
        if (o.kind == Kind::Line)
            continue;
        add(r.topRight(), index, Qt::RightEdge | Qt::TopEdge);
        add(r.bottomLeft(), index, Qt::LeftEdge | Qt::BottomEdge);
        add(QPointF(r.center().x(), r.top()), index, Qt::TopEdge);
        add(QPointF(r.center().x(), r.bottom()), index, Qt::BottomEdge);
        add(QPointF(r.left(), r.center().y()), index, Qt::LeftEdge);
        add(QPointF(r.right(), r.center().y()), index, Qt::RightEdge);
    }
    return all;
}

// Searches the handles in reverse, so the one painted last (on top) wins; the extra pixel of
// margin makes the small squares easier to grab.
std::optional<DesignCanvas::Handle> DesignCanvas::handleAt(const QPointF &pixel) const
{
    const QList<Handle> all = handles();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (it->rect.adjusted(-1, -1, 1, 1).contains(pixel))
            return *it;
    }
    return std::nullopt;
}

// Targets are the page area and every object not being dragged. The grid step is 0 when grid
// snapping is off. The tolerance is kSnapPixels in units: at 2 pixels per unit it is 2.5 units.
DesignSnapper DesignCanvas::snapper(const QList<int> &dragged) const
{
    QList<QRectF> targets{m_document->pageArea()};
    for (int i = 0; i < m_document->objectCount(); ++i) {
        if (!dragged.contains(i))
            targets.append(m_document->shown(i).rect);
    }
    const double gridStep = m_snapToGrid ? ReportUnits::fromMm(kGridMm) : 0;
    return DesignSnapper(targets, gridStep, kSnapPixels / pixelsPerUnit().width());
}

// The starting rectangles are the fixed base for every later drag step and for cancelGesture. The
// merge run is closed so this gesture's steps stay apart from whatever came before.
void DesignCanvas::startDrag(const QList<int> &indices)
{
    m_dragged = indices;
    m_startRects.clear();
    for (int index : indices)
        m_startRects.append(m_document->shown(index).rect);
    m_document->closeMergeRun();
}

// Every step is computed from the press point and the starting rectangles, so snapping never
// accumulates over mouse moves.
void DesignCanvas::drag(const QPointF &pixel)
{
    const QPointF delta = toUnits(pixel) - toUnits(m_pressPixel);
    const DesignSnapper snap = snapper(m_dragged);
    QList<QRectF> rects;
    // A move snaps the union of the dragged rects and shifts each rect by the same amount, keeping
    // their layout. Example: the union's left at 10 dragged by 4.6 reaches 14.6; if it snaps to
    // 15, every rect moves by 5.
    if (m_gesture == Gesture::Move) {
        const QRectF bounds = united(m_startRects);
        const DesignSnapper::Snapped s = snap.move(bounds.translated(delta));
        const QPointF shift = s.rect.topLeft() - bounds.topLeft();
        for (const QRectF &r : std::as_const(m_startRects))
            rects.append(r.translated(shift));
        m_guideX = s.guideX;
        m_guideY = s.guideY;
        m_document->setGeometry(m_dragged, rects, QStringLiteral("移动"));
        return;
    }
    // A resize always starts from a single handle's object, so only the first starting rect is
    // used.
    QRectF r = m_startRects.first();
    if (m_edges & Qt::LeftEdge)
        r.setLeft(r.left() + delta.x());
    if (m_edges & Qt::RightEdge)
        r.setRight(r.right() + delta.x());
    if (m_edges & Qt::TopEdge)
        r.setTop(r.top() + delta.y());
    if (m_edges & Qt::BottomEdge)
        r.setBottom(r.bottom() + delta.y());
    const DesignSnapper::Snapped s = snap.resize(r, m_edges);
    r = s.rect;
    // An edge dragged past the opposite one stops there: sizes never go negative.
    if (r.width() < 0) {
        if (m_edges & Qt::LeftEdge)
            r.setLeft(r.right());
        else
            r.setRight(r.left());
    }
    if (r.height() < 0) {
        if (m_edges & Qt::TopEdge)
            r.setTop(r.bottom());
        else
            r.setBottom(r.top());
    }
    m_guideX = s.guideX;
    m_guideY = s.guideY;
    m_document->setGeometry(m_dragged, {r}, QStringLiteral("调整大小"));
}

void DesignCanvas::cancelGesture()
{
    if (m_gesture == Gesture::Move || m_gesture == Gesture::Resize) {
        // Back where it started: the step merges into nothing and drops out.
        m_document->setGeometry(m_dragged, m_startRects,
                                m_gesture == Gesture::Move ? QStringLiteral("移动") : QStringLiteral("调整大小"));
    }
    endGesture();
}

// Clears guides and the band and closes the merge run, so the next gesture becomes a separate
// document step.
void DesignCanvas::endGesture()
{
    m_gesture = Gesture::None;
    m_guideX.reset();
    m_guideY.reset();
    m_band = QRectF();
    m_document->closeMergeRun();
    update();
}

// The band is held in pixels and converted to units here; only objects lying wholly inside it are
// picked.
QList<int> DesignCanvas::objectsInBand() const
{
    QList<int> inside;
    const QRectF band(toUnits(m_band.topLeft()), toUnits(m_band.bottomRight()));
    for (int i = 0; i < m_document->objectCount(); ++i) {
        if (encloses(band.normalized(), m_document->shown(i).rect))
            inside.append(i);
    }
    return inside;
}

// Decides the gesture in order. Without modifiers a handle starts a resize. Ctrl always starts a
// band, even over an object. Empty space starts a band, and Shift makes that band add to the
// selection. Shift on an object toggles it. A plain press keeps an existing multi-selection, so a
// following drag moves all of it.
void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        PaperWidget::mousePressEvent(event);
        return;
    }
    // Any open text edit is committed before the press can change the selection or geometry.
    commitTextEdit();
    setFocus(Qt::MouseFocusReason);
    m_document->closeMergeRun();
    m_pressPixel = event->position();
    m_pressedObject = -1;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool band = event->modifiers() & Qt::ControlModifier;
    if (!shift && !band) {
        if (const auto handle = handleAt(m_pressPixel)) {
            m_gesture = Gesture::Resize;
            m_edges = handle->edges;
            startDrag({handle->index});
            return;
        }
    }
    const int index = band ? -1 : objectAt(m_pressPixel);
    if (index < 0) {
        m_gesture = Gesture::RubberBand;
        m_bandAdds = shift;
        if (!shift)
            m_document->setSelection({});
        m_band = QRectF(m_pressPixel, m_pressPixel);
        return;
    }
    if (shift) {
        m_document->toggleSelected(index);
        m_gesture = Gesture::None;
        return;
    }
    if (!m_document->selection().contains(index))
        m_document->setSelection({index});
    m_pressedObject = index;
    m_gesture = Gesture::Press;
}

// pointerMoved is emitted on every move, whatever the gesture.
void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pixel = event->position();
    Q_EMIT pointerMoved(toUnits(pixel));
    switch (m_gesture) {
    case Gesture::None:
        updateCursor(pixel);
        return;
    case Gesture::Press:
        // A press turns into a move only after the pointer travels the platform's drag distance,
        // so a plain click never nudges an object.
        if ((pixel - m_pressPixel).manhattanLength() < QApplication::startDragDistance())
            return;
        m_gesture = Gesture::Move;
        startDrag(m_document->selection());
        drag(pixel);
        return;
    case Gesture::Move:
    case Gesture::Resize:
        drag(pixel);
        return;
    case Gesture::RubberBand:
        m_band = QRectF(m_pressPixel, pixel).normalized();
        update();
        return;
    }
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        PaperWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_gesture == Gesture::RubberBand) {
        // With Shift the band's objects are added to the earlier selection, each at most once;
        // without it they replace the selection.
        QList<int> selection = m_bandAdds ? m_document->selection() : QList<int>();
        for (int index : objectsInBand()) {
            if (!selection.contains(index))
                selection.append(index);
        }
        m_document->setSelection(selection);
    } else if (m_gesture == Gesture::Press) {
        // A click without a drag on one of several selected objects picks it alone.
        m_document->setSelection({m_pressedObject});
    }
    endGesture();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = objectAt(event->position());
    // Only a left double-click on a text opens the editor; anything else goes to PaperWidget.
    if (event->button() == Qt::LeftButton && index >= 0 && m_document->shown(index).kind == Kind::Text) {
        m_gesture = Gesture::None;
        m_document->setSelection({index});
        editText(index);
        return;
    }
    PaperWidget::mouseDoubleClickEvent(event);
}

// Arrows step 1 unit, 10 with Shift, and resize instead of move with Ctrl. Escape cancels a
// gesture first, then clears the selection, and only then is left unhandled.
void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const QList<int> &selection = m_document->selection();
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left: step = QPointF(-1, 0); break;
    case Qt::Key_Right: step = QPointF(1, 0); break;
    case Qt::Key_Up: step = QPointF(0, -1); break;
    case Qt::Key_Down: step = QPointF(0, 1); break;
    case Qt::Key_Escape:
        if (m_gesture != Gesture::None) {
            cancelGesture();
            return;
        }
        if (!selection.isEmpty()) {
            m_document->setSelection({});
            return;
        }
        event->ignore();  // the window closes
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter edits the anchor object when it is a text.
        if (m_document->anchor() >= 0 && m_document->shown(m_document->anchor()).kind == Kind::Text) {
            editText(m_document->anchor());
            return;
        }
        event->ignore();
        return;
    default:
        PaperWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected or a gesture running, arrow keys go to PaperWidget instead of moving
    // objects.
    if (selection.isEmpty() || m_gesture != Gesture::None) {
        PaperWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        step *= 10;
    if (event->modifiers() & Qt::ControlModifier)
        m_document->resizeBy(selection, QSizeF(step.x(), step.y()));
    else
        m_document->moveBy(selection, step);
}

void DesignCanvas::keyReleaseEvent(QKeyEvent *event)
{
    // Holding an arrow key down is one step; each new press is another.
    if (!event->isAutoRepeat())
        m_document->closeMergeRun();
    PaperWidget::keyReleaseEvent(event);
}

// A handle's resize cursor takes precedence over the move cursor of the object under it.
void DesignCanvas::updateCursor(const QPointF &pixel)
{
    if (const auto handle = handleAt(pixel))
        setCursor(cursorFor(handle->edges));
    else if (objectAt(pixel) >= 0)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

// Another open edit is committed first. The editor covers the object's rectangle at the current
// zoom, grown to at least 80 pixels wide and one text line plus 8 tall, so tiny text boxes stay
// editable.
void DesignCanvas::editText(int index)
{
    commitTextEdit();
    const ReportObject o = m_document->shown(index);
    if (o.kind != Kind::Text)
        return;
    m_editIndex = index;
    const double zoom = this->zoom();
    m_editor->setFont(ReportFonts::font(o.font, ReportUnits::kPerInch / zoom));
    m_editor->setPlainText(o.text);
    QRect r = toWidget(o.rect).toAlignedRect();
    r.setSize(r.size().expandedTo(QSize(80, m_editor->fontMetrics().height() + 8)));
    m_editor->setGeometry(r);
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void DesignCanvas::commitTextEdit()
{
    closeEditor(true);
}

// m_editIndex is cleared before the editor hides, so the FocusOut raised by hiding it finds no
// edit open and returns. The index is checked against the object count in case objects were
// removed while editing.
void DesignCanvas::closeEditor(bool commit)
{
    if (m_editIndex < 0)
        return;
    const int index = std::exchange(m_editIndex, -1);
    m_editor->hide();
    if (commit && index < m_document->objectCount())
        m_document->setText(index, m_editor->toPlainText());
    setFocus(Qt::OtherFocusReason);
}

// Keys the filter does not consume return false, so the editor handles them normally.
bool DesignCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor)
        return PaperWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        commitTextEdit();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter ends the edit; Shift+Enter starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ShiftModifier)) {
            commitTextEdit();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            closeEditor(false);
            return true;
        }
    }
    return false;
}

// Lines thin out as zoom shrinks. At 6 pixels or more per step every line is drawn; at 2 pixels
// every fifth (2 × 5 ≥ 6); at 1 pixel every tenth. The first line is the one aligned with the unit
// origin at or right of the paper's edge. Example: origin x 50, paper left 20 and stride 12 give
// 50 − 2 × 12 = 26.
void DesignCanvas::paintGrid(QPainter &painter) const
{
    const double mm = ReportUnits::fromMm(kGridMm);
    const double spacing = mm * pixelsPerUnit().width();
    // Dense grids are drawn every fifth or tenth line; snapping stays at one step.
    const int every = spacing >= 6 ? 1 : (spacing * 5 >= 6 ? 5 : 10);
    const QRectF paper = paperRect();
    const QPointF origin = toWidget(QPointF(0, 0));
    const double stride = spacing * every;
    painter.setPen(QPen(QColor(210, 222, 240), 0));
    for (double x = origin.x() - std::floor((origin.x() - paper.left()) / stride) * stride; x <= paper.right(); x += stride)
        painter.drawLine(QPointF(x, paper.top()), QPointF(x, paper.bottom()));
    for (double y = origin.y() - std::floor((origin.y() - paper.top()) / stride) * stride; y <= paper.bottom(); y += stride)
        painter.drawLine(QPointF(paper.left(), y), QPointF(paper.right(), y));
}

// The grid works in widget pixels, so it is painted with the transform reset, and before the
// paper's objects so they cover it.
void DesignCanvas::paintPaper(QPainter &painter)
{
    if (m_snapToGrid) {
        painter.save();
        painter.resetTransform();
        paintGrid(painter);
        painter.restore();
    }
    PaperWidget::paintPaper(painter);

    // Hidden objects show faintly, so they can be found and made visible.
    Report hidden;
    hidden.pageSetup() = m_document->report().pageSetup();
    for (int i = 0; i < m_document->objectCount(); ++i) {
        ReportObject o = m_document->shown(i);
        if (o.visible)
            continue;
        o.visible = true;
        hidden.objects().append(o);
    }
    if (!hidden.objects().isEmpty()) {
        painter.setOpacity(kHiddenOpacity);
        ReportRenderer(RenderTarget::Screen).paint(painter, hidden);
        painter.setOpacity(1);
    }
}

// Draws in this order: the page area, outlines of texts and pictures, selection rectangles
// (skipped for lines, whose handles show them), handles with the anchor's filled, snap guides, and
// the rubber band.
void DesignCanvas::paintOverlay(QPainter &painter)
{
    const QRectF paper = paperRect();
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(QPen(QColor(160, 160, 160), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(toWidget(m_document->pageArea()));

    // Texts and pictures draw no border of their own; an outline shows where they are.
    painter.setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
    for (int i = 0; i < m_document->objectCount(); ++i) {
        const ReportObject o = m_document->shown(i);
        if (o.kind == Kind::Text || o.kind == Kind::Picture)
            painter.drawRect(toWidget(o.rect));
    }

    painter.setPen(QPen(kSelection, 0, Qt::DashLine));
    for (int index : m_document->selection()) {
        const ReportObject o = m_document->shown(index);
        if (o.kind != Kind::Line)
            painter.drawRect(toWidget(o.rect));
    }
    const int anchor = m_document->anchor();
    painter.setPen(QPen(kSelection, 0));
    for (const Handle &h : handles()) {
        painter.setBrush(h.index == anchor ? kSelection : QColor(Qt::white));
        painter.drawRect(h.rect);
    }

    painter.setPen(QPen(kGuide, 0, Qt::DashLine));
    if (m_guideX) {
        const double x = toWidget(QPointF(*m_guideX, 0)).x();
        painter.drawLine(QPointF(x, paper.top()), QPointF(x, paper.bottom()));
    }
    if (m_guideY) {
        const double y = toWidget(QPointF(0, *m_guideY)).y();
        painter.drawLine(QPointF(paper.left(), y), QPointF(paper.right(), y));
    }

    if (m_gesture == Gesture::RubberBand && !m_band.isEmpty()) {
        painter.setPen(QPen(kSelection, 0));
        painter.setBrush(QColor(0, 102, 204, 40));
        painter.drawRect(m_band);
    }
}

} // namespace vexa
