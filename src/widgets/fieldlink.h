#pragma once

#include "datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace vexa {

// The tie between one control and one field of a data source's current row.
// It tells the control when to show the field again and writes what the user
// entered, showing any failure through the error guard, so no exception
// leaves a control's event handler.
class FieldLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldLink(QObject *parent = nullptr);

    // Follows field of source's current row; nullptr unbinds.
    void bind(DataSource *source, const QString &field);
    DataSource *source() const { return m_source; }
    QString field() const { return m_field; }
    // Bound to an open dataset, so the user's input can go into it.
    bool isActive() const;

    QVariant value() const;
    // The field's text width; 0 for an unbounded text or another kind.
    int width() const;

    // Puts the dataset into edit (an insert when it is empty).
    bool edit();
    // Assigns the field; on failure shows why and returns false.
    bool write(const QVariant &value);

    // The user typed text: it is assigned at once when it converts; otherwise
    // (a half-typed number) the dataset enters edit and the text waits for
    // finishTyping(). False when the input is refused and the control should
    // show the field's value again.
    bool typed(const QString &text);
    // Typing ended (focus left, Enter): a waiting text is assigned now and a
    // failure shown. False when the control should show the field's value again.
    bool finishTyping(const QString &text);

Q_SIGNALS:
    // The field's value may have changed: another row, a reopened dataset, or
    // an assignment made elsewhere. Not emitted for this link's own writes.
    void changed();

private:
    void onDataChanged(const QString &field);

    QPointer<DataSource> m_source;
    QString m_field;
    QMetaObject::Connection m_connection;
    bool m_writing = false;
    bool m_pending = false;
};

} // namespace vexa
