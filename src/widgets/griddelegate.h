#pragma once

#include <QStyledItemDelegate>

namespace vexa {

// Draws and edits the cells of a DbGrid: cell editors keep to the field's text
// width and write only when the user changed the text (so a cell merely
// entered and left runs no reaction), and columns with an ellipsis button
// show it at the cell's right edge and report its clicks.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where a cell's ellipsis button lies.
    static QRect buttonRect(const QRect &cell);

Q_SIGNALS:
    void ellipsisClicked(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    static bool showsEllipsis(const QModelIndex &index);
};

} // namespace vexa
