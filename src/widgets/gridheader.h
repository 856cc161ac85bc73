#pragma once

#include <QHash>
#include <QHeaderView>

namespace vexa {

// The title row of a DbGrid. Every column carries a sort marker of its own
// (none, down or up), drawn as the style's sort arrow, and a title click
// reports the keyboard modifiers held during the click.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    enum class SortMarker { None, Down, Up };

    explicit GridHeader(QWidget *parent = nullptr);

    SortMarker marker(int section) const { return m_markers.value(section, SortMarker::None); }
    void setMarker(int section, SortMarker marker);
    void clearMarkers();
    // A clicked title's marker moves on: none -> down, down -> up, up -> down.
    // With Ctrl up becomes none and the other titles keep their markers;
    // without it every other marker returns to none.
    void advanceMarker(int section, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void titleClicked(int section, Qt::KeyboardModifiers modifiers);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QHash<int, SortMarker> m_markers;
    Qt::KeyboardModifiers m_clickModifiers;
};

} // namespace vexa
