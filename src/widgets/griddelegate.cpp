/*
 * Adapts the standard item delegate to dataset grids. Editors take a length limit from the model's
 * MaxLengthRole, and a line editor the user did not change writes nothing back. Cells in columns
 * the DatasetModel marks for an ellipsis draw a push button at the right edge. buttonRect is the
 * one geometry used for painting, editor sizing and hit testing, so the three stay aligned. Clicks
 * on the button are consumed and reported through ellipsisClicked instead of reaching the base
 * class.
 */
#include "griddelegate.h"

#include "datasetmodel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace vexa {

bool GridDelegate::showsEllipsis(const QModelIndex &index)
{
    const auto *model = qobject_cast<const DatasetModel *>(index.model());
    // Any other model type shows no button.
    return model && model->showsEllipsis(index.column());
}

QRect GridDelegate::buttonRect(const QRect &cell)
{
    // Example: a cell 100 wide from x=0 and 30 high gets a 22-wide button at x=78 to 99; an
    // 18-high cell gets a square 18-pixel button.
    const int width = std::min(cell.height(), 22);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int maxLength = index.data(DatasetModel::MaxLengthRole).toInt();
    // A zero or missing MaxLengthRole leaves the line edit's default limit.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && maxLength > 0)
        line->setMaxLength(maxLength);
    return editor;
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // isModified is set only by user edits, so a cell opened and closed without typing keeps its
    // value; other editor types always write.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && !line->isModified())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The editor is narrowed so the button stays visible and clickable beside it.
    if (showsEllipsis(index))
        editor->resize(editor->width() - buttonRect(option.rect).width(), editor->height());
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!showsEllipsis(index))
        return;
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("…");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget *widget = option.widget;
    // Without a widget the application style draws the button.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    // A press goes on to the view, which makes the row current; the release
    // is the click. A double click on the button must not open the editor.
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (showsEllipsis(index) && (release || event->type() == QEvent::MouseButtonDblClick)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release or double click outside the button, or with another mouse button, goes to the
        // base class as usual.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (release)
                Q_EMIT ellipsisClicked(index);
            // A double click on the button is consumed without signalling, so each click emits
            // once, from its release.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace vexa
