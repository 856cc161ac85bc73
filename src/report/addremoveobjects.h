#pragma once

#include "reportfill.h"
#include "reportobject.h"

#include <QList>
#include <QUndoCommand>

namespace vexa {

class DesignDocument;

// Puts objects into the report at given indices or takes them out. The fill
// of objects taken out goes with them and comes back when they do.
class AddRemoveObjects : public QUndoCommand
{
public:
    struct Entry
    {
        int index;
        ReportObject object;
    };

protected:
    // entries in ascending order of index.
    AddRemoveObjects(DesignDocument *document, QList<Entry> entries, const QString &text);

    void addObjects();
    void removeObjects();

private:
    DesignDocument *m_document;
    QList<Entry> m_entries;
    ReportFill m_fill;
    bool m_holdsFill = false;
};

class AddObjects : public AddRemoveObjects
{
public:
    AddObjects(DesignDocument *document, QList<Entry> entries, const QString &text)
        : AddRemoveObjects(document, std::move(entries), text)
    {
    }
    void redo() override { addObjects(); }
    void undo() override { removeObjects(); }
};

class RemoveObjects : public AddRemoveObjects
{
public:
    // indices: sorted, each once.
    RemoveObjects(DesignDocument *document, const QList<int> &indices);
    void redo() override { removeObjects(); }
    void undo() override { addObjects(); }
};

} // namespace vexa
