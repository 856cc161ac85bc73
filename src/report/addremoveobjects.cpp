/*
 * Shares one add/remove step between the add and remove undo commands. Entries are inserted in
 * ascending index order and removed in descending order, so each stored index is right at the
 * moment it is used. Removing saves the whole fill and clears the removed objects' fill entries.
 * Adding puts that saved fill back once one has been taken.
 */
#include "addremoveobjects.h"

#include "designdocument.h"

namespace vexa {

namespace {

// Copies the objects at the given indices as they stand. Each index must be in range.
QList<AddRemoveObjects::Entry> entriesAt(const Report &report, const QList<int> &indices)
{
    QList<AddRemoveObjects::Entry> entries;
    for (int index : indices)
        entries.append({index, report.objects().at(index)});
    return entries;
}

} // namespace

AddRemoveObjects::AddRemoveObjects(DesignDocument *document, QList<Entry> entries, const QString &text)
    : QUndoCommand(text), m_document(document), m_entries(std::move(entries))
{
}

void AddRemoveObjects::addObjects()
{
    Report &report = m_document->report();
    QList<int> added;
    for (const Entry &entry : std::as_const(m_entries)) {
        report.objects().insert(entry.index, entry.object);
        added.append(entry.index);
    }
    // On AddObjects' first redo no fill has been saved yet, so the fill stays as it is.
    if (m_holdsFill)
        report.fill() = m_fill;
    m_document->emitChanged();
    m_document->setSelection(added);
}

void AddRemoveObjects::removeObjects()
{
    Report &report = m_document->report();
    m_fill = report.fill();
    m_holdsFill = true;
    // Goes back to front so that removing one entry does not shift the indices of entries still to
    // be removed.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        report.fill().clear(Report::nameKey(it->object.name));
        report.objects().removeAt(it->index);
    }
    m_document->setSelection({});
    m_document->emitChanged();
}

RemoveObjects::RemoveObjects(DesignDocument *document, const QList<int> &indices)
    : AddRemoveObjects(document, entriesAt(document->report(), indices), QStringLiteral("删除"))
{
}

} // namespace vexa
