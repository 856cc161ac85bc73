/*
 * Ties one control to one field of a data source's current row. The source's dataChanged signal
 * becomes changed when the field matches, and the write paths set m_writing, so the link's own
 * writes are not echoed back. m_pending marks typed text that has not converted yet; finishTyping
 * writes it, and bind or an outside change discards it.
 */
#include "fieldlink.h"

#include "datasource.h"
#include "errorguard.h"
#include "fieldtext.h"

#include <QScopedValueRollback>

#include <exception>

namespace vexa {

FieldLink::FieldLink(QObject *parent) : QObject(parent) {}

void FieldLink::bind(DataSource *source, const QString &field)
{
    // A new bind drops the previous source's connection, so only the current source drives
    // changed.
    disconnect(m_connection);
    m_source = source;
    m_field = field;
    m_pending = false;
    if (source)
        m_connection = connect(source, &DataSource::dataChanged, this, &FieldLink::onDataChanged);
    // Emitted on unbind as well, so the control clears itself.
    Q_EMIT changed();
}

void FieldLink::onDataChanged(const QString &field)
{
    if (m_writing)
        return;
    // An empty name matches every link; field names compare without letter case.
    if (field.isEmpty() || field.compare(m_field, Qt::CaseInsensitive) == 0) {
        m_pending = false;
        Q_EMIT changed();
    }
}

bool FieldLink::isActive() const
{
    return m_source && m_source->dataset().isOpen();
}

QVariant FieldLink::value() const
{
    return m_source ? m_source->dataset().value(m_field) : QVariant();
}

int FieldLink::width() const
{
    if (!m_source)
        return 0;
    const Dataset &dataset = m_source->dataset();
    const int column = dataset.fieldIndex(m_field);
    // Only a text column reports a width; an unknown field, another kind or an unbounded text all
    // give 0.
    return column >= 0 && dataset.field(column).kind == ColumnKind::Text ? dataset.field(column).width : 0;
}

bool FieldLink::edit()
{
    if (!isActive())
        return false;
    const QScopedValueRollback writing(m_writing, true);
    return guarded([this] { m_source->dataset().edit(); });
}

bool FieldLink::write(const QVariant &value)
{
    m_pending = false;
    if (!isActive())
        return false;
    const QScopedValueRollback writing(m_writing, true);
    return guarded([&] { m_source->dataset().setValue(m_field, value); });
}

bool FieldLink::typed(const QString &text)
{
    if (!isActive())
        return false;
    {
        const QScopedValueRollback writing(m_writing, true);
        // A conversion failure is caught here rather than through guarded, so no message appears
        // for each keystroke.
        try {
            m_source->dataset().setValue(m_field, FieldText::typed(text));
            m_pending = false;
            return true;
        } catch (const std::exception &) {
            // Not a value yet ("-", "1e"): said once typing ends, not per keystroke.
        }
    }
    // The dataset still enters edit while the text waits; pending is true only when edit
    // succeeded.
    m_pending = edit();
    return m_pending;
}

bool FieldLink::finishTyping(const QString &text)
{
    if (!m_pending)
        return true;
    // The retry goes through write, so a text that still does not convert is now shown as an
    // error.
    return write(FieldText::typed(text));
}

} // namespace vexa
