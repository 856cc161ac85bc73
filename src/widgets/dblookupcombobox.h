#pragma once

#include "fieldlink.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace vexa {

// A drop-down list of one field of every row of a list dataset, in the
// dataset's order. Choosing an entry moves the list dataset to the entry's row
// and, when the box is bound to a field, writes the entry's key there. Unbound
// it keeps a key of its own (a login's user list); a key set before the list
// is open is selected, and its row made current, once the list opens.
class DbLookupComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DbLookupComboBox(QWidget *parent = nullptr);

    // The entries show listField of list's rows; keyField (listField when
    // empty) identifies an entry.
    void setList(DataSource *list, const QString &listField, const QString &keyField = QString());
    // The field that receives the chosen key and whose value selects the entry
    // shown; nullptr unbinds.
    void bind(DataSource *source, const QString &field) { m_link->bind(source, field); }

    // The chosen entry's key; null when none is chosen.
    QVariant key() const { return m_key; }
    // Selects the entry with this key and makes its row the list's current row.
    void setKey(const QVariant &key);

    // The open list is at least this wide, its edge aligned as given (left or right).
    void setDropDownWidth(int width, Qt::Alignment edge = Qt::AlignLeft);

    void showPopup() override;

Q_SIGNALS:
    // The user chose an entry; the list dataset stands on its row and a bound
    // field holds its key.
    void picked(const QVariant &key);

private:
    void fillEntries();
    void showKey();
    bool locateKey();
    void onActivated(int index);

    FieldLink *m_link;
    QPointer<DataSource> m_list;
    QString m_listField;
    QString m_keyField;
    QVariant m_key;
    bool m_locateWhenOpen = false;
    bool m_filling = false;
    int m_dropDownWidth = 0;
    Qt::Alignment m_dropDownEdge = Qt::AlignLeft;
};

} // namespace vexa
