#include "paperscrollarea.h"

#include "paperwidget.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <array>

namespace vexa {

namespace {

constexpr std::array kZoomSteps{0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

} // namespace

PaperScrollArea::PaperScrollArea(PaperWidget *paper, QWidget *parent)
    : QScrollArea(parent), m_paper(paper)
{
    setWidget(paper);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Dark);
}

void PaperScrollArea::setFit(Fit fit)
{
    m_fit = fit;
    refit();
}

void PaperScrollArea::refit()
{
    if (m_fit == Fit::None)
        return;
    // Fitted to the area without scroll bars, so a fitted page does not
    // flicker between two zooms as they come and go; a page fitted by its
    // width that is taller than the area leaves room for the vertical one.
    QSize area = maximumViewportSize();
    double zoom = m_paper->fittingZoom(area, m_fit == Fit::Page);
    if (m_fit == Fit::Width) {
        m_paper->setZoom(zoom);
        if (m_paper->height() > area.height()) {
            area.rwidth() -= verticalScrollBar()->sizeHint().width();
            zoom = m_paper->fittingZoom(area, false);
        }
    }
    m_paper->setZoom(zoom);
}

void PaperScrollArea::setZoom(double zoom)
{
    m_fit = Fit::None;
    m_paper->setZoom(zoom);
}

void PaperScrollArea::zoomIn()
{
    const double zoom = m_paper->zoom();
    for (double step : kZoomSteps) {
        if (step > zoom * 1.001) {
            setZoom(step);
            return;
        }
    }
    setZoom(kZoomSteps.back());
}

void PaperScrollArea::zoomOut()
{
    const double zoom = m_paper->zoom();
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < zoom * 0.999) {
            setZoom(*it);
            return;
        }
    }
    setZoom(kZoomSteps.front());
}

void PaperScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    refit();
}

void PaperScrollArea::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() > 0)
        zoomIn();
    else if (event->angleDelta().y() < 0)
        zoomOut();
    event->accept();
}

} // namespace vexa
