#pragma once

#include "report.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>

class QMimeData;
class QUndoStack;

namespace vexa {

template<typename Property>
class ChangeValue;

// The designer's document: the report being designed, the selection, and
// the undo stack that every change goes through as one command. The
// designer window only draws the document and turns gestures into calls
// here, so every designer operation can be driven without a window.
//
// The operator sees and edits the report with its fill; the fill is never
// moved into the template (see FillOverrides), so saving keeps the template
// and the operator's own changes only.
class DesignDocument : public QObject
{
    Q_OBJECT

public:
    enum class Alignment { Left, Right, Top, Bottom, SameWidth, SameHeight };

    // The MIME type of objects on the clipboard: a template file holding them.
    static const QString kMimeType;

    explicit DesignDocument(Report &report, QObject *parent = nullptr);

    Report &report() { return m_report; }
    const Report &report() const { return m_report; }
    QUndoStack *undoStack() const { return m_undoStack; }
    bool isModified() const;

    int objectCount() const { return int(m_report.objects().size()); }
    // The part of the page within the margins, in report units from its corner.
    QRectF pageArea() const;
    // Object index as the operator sees it: the template with the fill on top.
    ReportObject shown(int index) const { return m_report.filledObject(index); }

    // Indices in the order they were selected; the first is the anchor that
    // the alignment commands follow.
    const QList<int> &selection() const { return m_selection; }
    int anchor() const { return m_selection.isEmpty() ? -1 : m_selection.first(); }
    void setSelection(const QList<int> &indices);
    void toggleSelected(int index);
    void selectAll();

    // Sets a property of objects to the value they should show. Objects that
    // already show it, or that have no such property, are left alone; so
    // opening an editor and leaving it never copies a filled value into the
    // template.
    template<typename Property>
    void change(const QList<int> &indices, const typename Property::Value &value,
                const QString &text = Property::undoText());
    // Same, with each object's new value computed from the one it shows.
    template<typename Property, typename Modify>
    void modify(const QList<int> &indices, Modify modify, const QString &text = Property::undoText());

    // Consecutive changes of one property of the same objects merge into one
    // undo step (a drag, a held arrow key, typing in one field) until the
    // run is closed.
    void closeMergeRun() { ++m_mergeRun; }
    int mergeRun() const { return m_mergeRun; }

    // Rectangles as the objects should show them, in report units.
    void setGeometry(const QList<int> &indices, const QList<QRectF> &rects, const QString &text);
    void moveBy(const QList<int> &indices, const QPointF &delta);
    // Width and height change; neither goes below zero.
    void resizeBy(const QList<int> &indices, const QSizeF &delta);
    // Lines the selection up with its anchor.
    void align(Alignment alignment);
    // Throws vexa::Error when the name is empty or another object bears it.
    void rename(int index, const QString &name);
    void setText(int index, const QString &text);

    // Adds object at the top; an empty or taken name is made unique. Selects
    // it and returns its index.
    int addObject(ReportObject object);
    void removeObjects(const QList<int> &indices);
    // The template objects, never their fill, for the clipboard.
    QMimeData *copy(const QList<int> &indices) const;
    // Adds the objects in data under unique names, moved off any object
    // they would cover exactly, and selects them. Returns their indices;
    // none when data holds no objects of ours.
    QList<int> paste(const QMimeData &data);
    static bool canPaste(const QMimeData &data);

    void setPageSettings(const PageSetup &page, const PrintOffsets &offsets);

    // Writes the template to the report's file (Report::save) and marks the
    // document unmodified. Throws vexa::Error when it cannot be written.
    void save();
    void saveAs(const QString &path);

    bool isNameTaken(const QString &name, int except = -1) const;
    // wanted when it is free, else the first free name of its stem (the
    // name without trailing digits, or one for the kind) and a number.
    QString uniqueName(const QString &wanted, ReportObject::Kind kind,
                       const QSet<QString> &alsoTaken = {}) const;

    // Commands call these after each change they make.
    void emitChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
    void selectionChanged();
    void modifiedChanged(bool modified);

private:
    QList<int> validIndices(const QList<int> &indices) const;

    Report &m_report;
    QUndoStack *m_undoStack;
    QList<int> m_selection;
    int m_mergeRun = 0;
};

} // namespace vexa

#include "changevalue.h"

namespace vexa {

template<typename Property>
void DesignDocument::change(const QList<int> &indices, const typename Property::Value &value,
                            const QString &text)
{
    modify<Property>(indices, [&value](const typename Property::Value &) { return value; }, text);
}

template<typename Property, typename Modify>
void DesignDocument::modify(const QList<int> &indices, Modify modify, const QString &text)
{
    using Value = typename Property::Value;
    QList<int> changed;
    QList<Value> values;
    for (int index : validIndices(indices)) {
        if (!Property::belongsTo(m_report.objects()[index].kind))
            continue;
        const Value shownValue = Property::get(shown(index));
        Value value = modify(shownValue);
        if (value == shownValue)
            continue;
        changed.append(index);
        values.append(std::move(value));
    }
    if (!changed.isEmpty())
        m_undoStack->push(new ChangeValue<Property>(this, changed, values, text));
}

} // namespace vexa
