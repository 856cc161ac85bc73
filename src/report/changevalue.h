#pragma once

#include "designdocument.h"
#include "filloverrides.h"

#include <QUndoCommand>
#include <utility>

namespace vexa {

// Changes one property (see objectproperties.h) of several objects as one
// undo step. Undo and redo swap the stored values with the objects' own, and
// the fill as it was with the fill as it is. Consecutive changes of the same
// property of the same objects in one merge run become one step, and a step
// whose net change is nothing drops out of the stack.
template<typename Property>
class ChangeValue : public QUndoCommand
{
public:
    using Value = typename Property::Value;

    // values: what each object of indices should show.
    ChangeValue(DesignDocument *document, QList<int> indices, QList<Value> values, const QString &text)
        : QUndoCommand(text)
        , m_document(document)
        , m_indices(std::move(indices))
        , m_values(std::move(values))
        , m_run(document->mergeRun())
    {
    }

    void redo() override
    {
        if (m_applied)
            swap();
        else
            apply();
    }
    void undo() override { swap(); }

    int id() const override { return Property::kId; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const ChangeValue *>(other);
        if (next->m_run != m_run || next->m_indices != m_indices || next->text() != text())
            return false;
        // The objects hold the newer values already; this command keeps the
        // older ones to go back to.
        setObsolete(isNetZero());
        return true;
    }

private:
    // The first redo: from here on m_values and m_otherFill hold the state
    // before the change.
    void apply()
    {
        Report &report = m_document->report();
        m_otherFill = report.fill();
        QList<ReportObject> shownBefore;
        for (int index : std::as_const(m_indices))
            shownBefore.append(report.filledObject(index));
        for (qsizetype i = 0; i < m_indices.size(); ++i) {
            ReportObject &object = report.objects()[m_indices[i]];
            const QString oldKey = Report::nameKey(object.name);
            const Value shownValue = Property::get(shownBefore[i]);
            const Value own = Property::get(object);
            Property::set(object, Property::templateValue(own, shownValue, m_values[i]));
            FillOverrides::keep(report, m_indices[i], oldKey, shownBefore[i],
                                Property::taken(shownValue, m_values[i]));
            m_values[i] = own;
        }
        m_applied = true;
        setObsolete(isNetZero());
        m_document->emitChanged();
    }

    void swap()
    {
        Report &report = m_document->report();
        for (qsizetype i = 0; i < m_indices.size(); ++i) {
            ReportObject &object = report.objects()[m_indices[i]];
            Value current = Property::get(object);
            Property::set(object, std::exchange(m_values[i], std::move(current)));
        }
        std::swap(m_otherFill, report.fill());
        m_document->emitChanged();
    }

    bool isNetZero() const
    {
        const Report &report = m_document->report();
        for (qsizetype i = 0; i < m_indices.size(); ++i) {
            if (!(Property::get(report.objects()[m_indices[i]]) == m_values[i]))
                return false;
        }
        return report.fill() == m_otherFill;
    }

    DesignDocument *m_document;
    QList<int> m_indices;
    QList<Value> m_values;  // to show before the first redo; afterwards, to swap back in
    ReportFill m_otherFill;
    int m_run;
    bool m_applied = false;
};

} // namespace vexa
