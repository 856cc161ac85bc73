/*
 * Fills a combo box from one field of a list dataset and keeps a chosen key, m_key, in step with
 * that list and with an optional bound field. Row changes in the list refill the entries through
 * fillEntries, which reselects m_key each time; a change of the bound field replaces m_key.
 * Choosing an entry first moves the list to the key's row and then writes the key, and rolls m_key
 * back when either step fails.
 */
#include "dblookupcombobox.h"

#include "datasource.h"
#include "errorguard.h"
#include "fieldlink.h"
#include "fieldtext.h"

#include <QAbstractItemView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>

#include <utility>

namespace vexa {

DbLookupComboBox::DbLookupComboBox(QWidget *parent) : QComboBox(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::changed, this, [this] {
        // Unbound, the box keeps the key from setKey or from a choice instead of taking the link's
        // null value.
        if (!m_link->source())
            return;
        m_key = m_link->value();
        showKey();
    });
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::onActivated);
}

void DbLookupComboBox::setList(DataSource *list, const QString &listField, const QString &keyField)
{
    if (m_list)
        disconnect(&m_list->dataset(), nullptr, this, nullptr);
    m_list = list;
    m_listField = listField;
    m_keyField = keyField.isEmpty() ? listField : keyField;
    if (list) {
        Dataset *dataset = &list->dataset();
        connect(dataset, &Dataset::wasReset, this, &DbLookupComboBox::fillEntries);
        connect(dataset, &Dataset::rowsInserted, this, &DbLookupComboBox::fillEntries);
        connect(dataset, &Dataset::rowRemoved, this, &DbLookupComboBox::fillEntries);
        connect(dataset, &Dataset::rowChanged, this, [this, dataset](int, int column) {
            // Refills only for the shown or key column, or for a negative column index; changes to
            // other columns leave the entries as they are.
            if (column < 0 || column == dataset->fieldIndex(m_listField) || column == dataset->fieldIndex(m_keyField))
                fillEntries();
        });
    }
    fillEntries();
}

void DbLookupComboBox::fillEntries()
{
    // Reading every row fetches the rest of a lazily fetched list, which
    // reports new rows again: those belong to this same filling.
    if (m_filling)
        return;
    // The rollback clears m_filling when the method returns, also when fetching throws.
    const QScopedValueRollback filling(m_filling, true);
    {
        // Blocking signals keeps clear and addItem from emitting index changes for every rebuilt
        // entry.
        const QSignalBlocker blocker(this);
        clear();
        if (m_list && m_list->dataset().isOpen()) {
            Dataset &dataset = m_list->dataset();
            dataset.fetchAll();
            const int shown = dataset.fieldIndex(m_listField);
            const int key = dataset.fieldIndex(m_keyField);
            for (int row = 0; row < dataset.rowCount(); ++row)
                addItem(FieldText::display(dataset.value(row, shown)), dataset.value(row, key));
        }
        showKey();
    }
    // Example: setKey before the list opens leaves m_locateWhenOpen true, and the first fill that
    // finds the list open locates the key once.
    if (m_locateWhenOpen && m_list && m_list->dataset().isOpen()) {
        m_locateWhenOpen = false;
        guarded([this] { locateKey(); });
    }
}

void DbLookupComboBox::showKey()
{
    // A key with no matching entry also gives -1 from findData, leaving the box blank.
    setCurrentIndex(m_key.isNull() ? -1 : findData(m_key));
}

bool DbLookupComboBox::locateKey()
{
    // A null key returns false without touching the list.
    return !m_key.isNull() && m_list->dataset().locate(m_keyField, m_key);
}

void DbLookupComboBox::setKey(const QVariant &key)
{
    m_key = key;
    showKey();
    m_locateWhenOpen = !(m_list && m_list->dataset().isOpen());
    if (!m_locateWhenOpen)
        guarded([this] { locateKey(); });
}

void DbLookupComboBox::onActivated(int index)
{
    const QVariant chosen = itemData(index);
    // m_key must already hold the choice, because locateKey locates m_key.
    const QVariant previous = std::exchange(m_key, chosen);
    if (guarded([this] { locateKey(); }) && (!m_link->source() || m_link->write(chosen))) {
        Q_EMIT picked(chosen);
        return;
    }
    // On failure the box shows the bound field's current value again or, when unbound, the key
    // held before the choice.
    m_key = m_link->source() ? m_link->value() : previous;
    showKey();
}

void DbLookupComboBox::setDropDownWidth(int width, Qt::Alignment edge)
{
    m_dropDownWidth = width;
    m_dropDownEdge = edge;
}

void DbLookupComboBox::showPopup()
{
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    // Wide enough for the longest entry, so a long name shows whole in a narrow box.
    const int scrollBar = view()->verticalScrollBar()->isVisible() ? view()->verticalScrollBar()->width() : 0;
    // The popup's width minus the view's width is the popup's own frame around the view.
    const int contents = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + scrollBar
        + (popup->width() - view()->width());
    const int width = qMax(m_dropDownWidth, contents);
    // The popup only grows; a width no larger than the one Qt gave leaves it unchanged.
    if (width <= popup->width())
        return;
    QRect area = popup->geometry();
    area.setWidth(width);
    if (m_dropDownEdge & Qt::AlignRight)
        area.moveRight(mapToGlobal(rect().topRight()).x());
    popup->setGeometry(area);
}

} // namespace vexa
