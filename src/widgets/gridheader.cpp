/*
 * Keeps a sort marker for each column and paints it as the style's sort arrow, and turns title
 * clicks into titleClicked signals that carry the keyboard modifiers. mouseReleaseEvent stores the
 * modifiers before the base class handles the release, which is where QHeaderView emits
 * sectionClicked, so the connected lambda reads this click's modifiers. setMarker, clearMarkers
 * and advanceMarker only change the marker table and schedule a repaint.
 */
#include "gridheader.h"

#include <QMouseEvent>
#include <QStyleOptionHeader>

namespace vexa {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Without clickable sections QHeaderView does not emit sectionClicked, and titleClicked is
    // never raised.
    setSectionsClickable(true);
    setHighlightSections(false);
    // m_clickModifiers is already set here, because mouseReleaseEvent records it before the base
    // class emits sectionClicked.
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int section) { Q_EMIT titleClicked(section, m_clickModifiers); });
}

void GridHeader::setMarker(int section, SortMarker marker)
{
    // insert replaces any earlier marker of the section, and only that one title is repainted.
    m_markers.insert(section, marker);
    updateSection(section);
}

void GridHeader::clearMarkers()
{
    m_markers.clear();
    // Every section may lose its arrow, so the whole viewport is repainted.
    viewport()->update();
}

void GridHeader::advanceMarker(int section, Qt::KeyboardModifiers modifiers)
{
    // Traced: Down becomes Up; Up becomes None with Ctrl and Down without it; None, or a section
    // never marked, becomes Down.
    const bool keepOthers = modifiers.testFlag(Qt::ControlModifier);
    SortMarker next = SortMarker::Down;
    switch (marker(section)) {
    case SortMarker::Down: next = SortMarker::Up; break;
    case SortMarker::Up: next = keepOthers ? SortMarker::None : SortMarker::Down; break;
    case SortMarker::None: break;
    }
    if (!keepOthers)
        m_markers.clear();
    // A None marker is stored explicitly; marker() answers None for it just as for a missing key.
    m_markers.insert(section, next);
    viewport()->update();
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    // The base fills the option first; the marker table then overrides the base's own sort
    // indicator.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    switch (marker(logicalIndex)) {
    case SortMarker::Down: option->sortIndicator = QStyleOptionHeader::SortDown; break;
    case SortMarker::Up: option->sortIndicator = QStyleOptionHeader::SortUp; break;
    case SortMarker::None: option->sortIndicator = QStyleOptionHeader::None; break;
    }
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // Stored before the base call, because that call emits sectionClicked.
    m_clickModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

} // namespace vexa
