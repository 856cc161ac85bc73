#pragma once

#include <QWidget>
#include <optional>

namespace vexa {

class DesignCanvas;

// A ruler in millimetres beside the designer's page, counted from the
// top-left margin corner (where object positions are measured from). It
// follows the canvas's zoom and scrolling, shades the selection's extent and
// marks the mouse position.
class DesignRuler : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kThickness = 22;

    DesignRuler(Qt::Orientation orientation, DesignCanvas *canvas, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The mouse position in report units, or none.
    void setPointer(std::optional<double> units);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Follows the canvas as it scrolls and changes size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // This ruler's pixel for a position in report units along it.
    double toRuler(double units) const;
    int length() const;

    Qt::Orientation m_orientation;
    DesignCanvas *m_canvas;
    std::optional<double> m_pointer;
};

} // namespace vexa
