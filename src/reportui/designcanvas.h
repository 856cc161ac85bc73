#pragma once

#include "designsnapper.h"
#include "paperwidget.h"

#include <optional>

class QPlainTextEdit;

namespace vexa {

class DesignDocument;

// The designer's page: draws the document (hidden objects faintly, so they
// can be found), the grid, the selection with its handles and the guides,
// and turns the operator's gestures into document changes: click, Shift+click
// and rubber band (from empty paper, or anywhere with Ctrl) select; dragging
// moves, handles resize, both snapping to the grid and to other objects'
// edges; arrow keys move by one unit (ten with Shift) and with Ctrl resize;
// a double click edits a text in place.
class DesignCanvas : public PaperWidget
{
    Q_OBJECT

public:
    static constexpr double kGridMm = 1;

    explicit DesignCanvas(DesignDocument *document, QWidget *parent = nullptr);

    DesignDocument *document() const { return m_document; }
    bool snapsToGrid() const { return m_snapToGrid; }
    void setSnapToGrid(bool snap);

    // The topmost object under a widget pixel, or -1.
    int objectAt(const QPointF &pixel) const;
    // Opens the in-place editor on a text object.
    void editText(int index);
    // Writes what the in-place editor holds into the document and closes it.
    void commitTextEdit();
    // The top-left corner of the part of the page in view, in report units.
    QPointF viewOrigin() const;

Q_SIGNALS:
    // The mouse is over this point, in report units.
    void pointerMoved(const QPointF &units);

protected:
    void paintPaper(QPainter &painter) override;
    void paintOverlay(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Gesture { None, Press, Move, Resize, RubberBand };
    struct Handle
    {
        QRectF rect;  // pixels
        int index;
        Qt::Edges edges;
    };

    QList<Handle> handles() const;
    std::optional<Handle> handleAt(const QPointF &pixel) const;
    DesignSnapper snapper(const QList<int> &dragged) const;
    void startDrag(const QList<int> &indices);
    void drag(const QPointF &pixel);
    void cancelGesture();
    void endGesture();
    QList<int> objectsInBand() const;
    void updateCursor(const QPointF &pixel);
    void paintGrid(QPainter &painter) const;
    void closeEditor(bool commit);

    DesignDocument *m_document;
    bool m_snapToGrid = true;
    Gesture m_gesture = Gesture::None;
    QPointF m_pressPixel;
    int m_pressedObject = -1;
    bool m_bandAdds = false;  // Shift held: the rubber band adds to the selection
    QList<int> m_dragged;
    QList<QRectF> m_startRects;
    Qt::Edges m_edges;
    QRectF m_band;  // pixels
    std::optional<double> m_guideX;
    std::optional<double> m_guideY;
    QPlainTextEdit *m_editor;
    int m_editIndex = -1;
};

} // namespace vexa
