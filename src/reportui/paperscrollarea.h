#pragma once

#include <QScrollArea>

namespace vexa {

class PaperWidget;

// Scrolls a PaperWidget and keeps its zoom fitted to the window while the
// operator has chosen to see the page's width or the whole page.
class PaperScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    enum class Fit { None, Width, Page };

    explicit PaperScrollArea(PaperWidget *paper, QWidget *parent = nullptr);

    PaperWidget *paper() const { return m_paper; }
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    // A fixed zoom, ending any fit.
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // Fits again after the paper changed size.
    void refit();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    PaperWidget *m_paper;
    Fit m_fit = Fit::None;
};

} // namespace vexa
