/*
 * Holds the editing state of a report being designed: the selection and an undo stack whose clean
 * state marks the saved state. Every edit is pushed as an undo command (ChangeValue, AddObjects,
 * RemoveObjects or ChangePage) rather than applied directly. Selection changes and one-off edits
 * close the merge run, so repeated changes merge into one undo step only within a run. Names are
 * compared through Report::nameKey and kept unique. Copy and paste carry objects in the template
 * file format under a private MIME type.
 */
#include "designdocument.h"

#include "addremoveobjects.h"
#include "changepage.h"
#include "error.h"
#include "objectproperties.h"
#include "reportunits.h"
#include "templatefile.h"

#include <QBuffer>
#include <QMimeData>
#include <QUndoStack>
#include <algorithm>

namespace vexa {

namespace {

// How far a pasted object moves off an object it would cover exactly.
constexpr double kPasteStep = 8;

// Default stems for names when the wanted name gives no stem of its own.
QString kindStem(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Kind::Text: return QStringLiteral("Text");
    case ReportObject::Kind::Picture: return QStringLiteral("Picture");
    case ReportObject::Kind::Line: return QStringLiteral("Line");
    case ReportObject::Kind::Frame: return QStringLiteral("Frame");
    }
    return {};
}

// Adds 1 to both sides because qFuzzyCompare cannot compare values at or near zero.
bool coversTopLeftOf(const QList<ReportObject> &objects, const QPointF &at)
{
    return std::any_of(objects.cbegin(), objects.cend(), [&at](const ReportObject &o) {
        return qFuzzyCompare(o.rect.left() + 1, at.x() + 1) && qFuzzyCompare(o.rect.top() + 1, at.y() + 1);
    });
}

} // namespace

const QString DesignDocument::kMimeType = QStringLiteral("application/x-vexa-report-objects");

// The undo stack is a child of this object, and its cleanChanged signal is forwarded, inverted, as
// modifiedChanged.
DesignDocument::DesignDocument(Report &report, QObject *parent)
    : QObject(parent), m_report(report), m_undoStack(new QUndoStack(this))
{
    connect(m_undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { Q_EMIT modifiedChanged(!clean); });
}

bool DesignDocument::isModified() const
{
    return !m_undoStack->isClean();
}

// The printable area inside the margins, in report units, with its origin at the margin corner.
// For example, 210 mm paper with 12 mm side margins gives a width of fromMm(186).
QRectF DesignDocument::pageArea() const
{
    const PageSetup &page = m_report.pageSetup();
    const QSizeF paper = page.paperSizeMm();
    const QMarginsF &m = page.marginsMm;
    return QRectF(0, 0, ReportUnits::fromMm(paper.width() - m.left() - m.right()),
                  ReportUnits::fromMm(paper.height() - m.top() - m.bottom()));
}

// Drops indices that are out of range or repeated, keeping first-seen order. For example, {3, -1,
// 3, 0} with four objects gives {3, 0}.
QList<int> DesignDocument::validIndices(const QList<int> &indices) const
{
    QList<int> valid;
    for (int index : indices) {
        if (index >= 0 && index < objectCount() && !valid.contains(index))
            valid.append(index);
    }
    return valid;
}

// When the selection does not change, no signal is emitted and the merge run stays open.
void DesignDocument::setSelection(const QList<int> &indices)
{
    const QList<int> selection = validIndices(indices);
    if (selection == m_selection)
        return;
    m_selection = selection;
    closeMergeRun();
    Q_EMIT selectionChanged();
}

void DesignDocument::toggleSelected(int index)
{
    QList<int> selection = m_selection;
    if (!selection.removeOne(index))
        selection.append(index);
    setSelection(selection);
}

void DesignDocument::selectAll()
{
    QList<int> all;
    for (int i = 0; i < objectCount(); ++i)
        all.append(i);
    setSelection(all);
}

// Pairs indices with rects up to the shorter list. It skips bad indices and objects that already
// show the rect, and pushes one command for all the rest, or none at all.
void DesignDocument::setGeometry(const QList<int> &indices, const QList<QRectF> &rects, const QString &text)
{
    QList<int> changed;
    QList<QRectF> values;
    for (qsizetype i = 0; i < indices.size() && i < rects.size(); ++i) {
        const int index = indices[i];
        if (index < 0 || index >= objectCount() || shown(index).rect == rects[i])
            continue;
        changed.append(index);
        values.append(rects[i]);
    }
    if (!changed.isEmpty())
        m_undoStack->push(new ChangeValue<GeometryProperty>(this, changed, values, text));
}

void DesignDocument::moveBy(const QList<int> &indices, const QPointF &delta)
{
    modify<GeometryProperty>(indices, [&delta](const QRectF &r) { return r.translated(delta); },
                             QStringLiteral("移动"));
}

void DesignDocument::resizeBy(const QList<int> &indices, const QSizeF &delta)
{
    modify<GeometryProperty>(
        indices,
        [&delta](const QRectF &r) {
            // Width and height are clamped at zero, so shrinking past nothing leaves an empty
            // rect.
            return QRectF(r.topLeft(), QSizeF(qMax(0.0, r.width() + delta.width()),
                                              qMax(0.0, r.height() + delta.height())));
        },
        QStringLiteral("调整大小"));
}

// Does nothing with fewer than two objects selected. Every selected object after the first is
// moved or resized to match the anchor's shown rect. The run is closed afterwards, so the next
// align is its own undo step.
void DesignDocument::align(Alignment alignment)
{
    if (m_selection.size() < 2)
        return;
    const QRectF to = shown(anchor()).rect;
    const QList<int> others = m_selection.mid(1);
    auto alignWith = [&](auto place, const char *text) {
        modify<GeometryProperty>(others, place, QString::fromUtf8(text));
    };
    switch (alignment) {
    case Alignment::Left:
        alignWith([&to](QRectF r) { r.moveLeft(to.left()); return r; }, "左对齐");
        break;
    case Alignment::Right:
        alignWith([&to](QRectF r) { r.moveRight(to.right()); return r; }, "右对齐");
        break;
    case Alignment::Top:
        alignWith([&to](QRectF r) { r.moveTop(to.top()); return r; }, "顶端对齐");
        break;
    case Alignment::Bottom:
        alignWith([&to](QRectF r) { r.moveBottom(to.bottom()); return r; }, "底端对齐");
        break;
    case Alignment::SameWidth:
        alignWith([&to](QRectF r) { r.setWidth(to.width()); return r; }, "等宽");
        break;
    case Alignment::SameHeight:
        alignWith([&to](QRectF r) { r.setHeight(to.height()); return r; }, "等高");
        break;
    }
    closeMergeRun();
}

// The object at except may hold the name. If the first match is except, a later object with the
// same key still counts as taken.
bool DesignDocument::isNameTaken(const QString &name, int except) const
{
    const int found = m_report.indexOf(name);
    if (found < 0)
        return false;
    if (found != except)
        return true;
    // A loaded template may hold the name twice; look past the one renamed.
    for (int i = found + 1; i < objectCount(); ++i) {
        if (Report::nameKey(m_report.objects()[i].name) == Report::nameKey(name))
            return true;
    }
    return false;
}

// Returns wanted if it is free. Otherwise it strips trailing digits and appends the first free
// number from 1; for example, a taken "Text3" gives "Text1" if that is free, and an empty name for
// a picture gives "Picture1". alsoTaken holds keys already given out in the same paste.
QString DesignDocument::uniqueName(const QString &wanted, ReportObject::Kind kind,
                                   const QSet<QString> &alsoTaken) const
{
    auto taken = [&](const QString &name) {
        return isNameTaken(name) || alsoTaken.contains(Report::nameKey(name));
    };
    if (!wanted.isEmpty() && !taken(wanted))
        return wanted;
    QString stem = wanted;
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    if (stem.isEmpty())
        stem = kindStem(kind);
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!taken(name))
            return name;
    }
}

// Trims the name and throws Error for an empty or taken name before pushing any command.
void DesignDocument::rename(int index, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw Error(QStringLiteral("对象名称不能为空。"));
    if (isNameTaken(trimmed, index))
        throw Error(QStringLiteral("名称“%1”已被其他对象使用。").arg(trimmed));
    change<NameProperty>({index}, trimmed);
    closeMergeRun();
}

void DesignDocument::setText(int index, const QString &text)
{
    change<TextProperty>({index}, text);
    closeMergeRun();
}

// Appends at the end after making the name unique, and returns the index the object will have.
int DesignDocument::addObject(ReportObject object)
{
    object.name = uniqueName(object.name, object.kind);
    const int index = objectCount();
    m_undoStack->push(new AddObjects(this, {{index, object}}, QStringLiteral("添加对象")));
    return index;
}

// RemoveObjects needs sorted indices, each appearing once. An empty or fully invalid list pushes
// nothing.
void DesignDocument::removeObjects(const QList<int> &indices)
{
    QList<int> sorted = validIndices(indices);
    if (sorted.isEmpty())
        return;
    std::sort(sorted.begin(), sorted.end());
    m_undoStack->push(new RemoveObjects(this, sorted));
}

// The caller owns the returned QMimeData. Only the objects are copied; the report's fill is not.
QMimeData *DesignDocument::copy(const QList<int> &indices) const
{
    Report clip;
    for (int index : validIndices(indices))
        clip.objects().append(m_report.objects()[index]);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    TemplateFile::write(clip, &buffer);
    auto *mime = new QMimeData;
    mime->setData(kMimeType, data);
    return mime;
}

bool DesignDocument::canPaste(const QMimeData &data)
{
    return data.hasFormat(kMimeType);
}

QList<int> DesignDocument::paste(const QMimeData &data)
{
    if (!canPaste(data))
        return {};
    QByteArray bytes = data.data(kMimeType);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<ReportObject> objects = TemplateFile::read(&buffer, QStringLiteral("剪贴板")).objects();
    if (objects.isEmpty())
        return {};

    // Shifts the whole pasted group 8 units down and right until no pasted top-left lands on an
    // existing object's top-left. For example, a second paste over the source moves by (16, 16).
    // It stops after 100 steps and keeps the last shift.
    QPointF shift;
    for (int tries = 0; tries < 100; ++tries) {
        const bool covers = std::any_of(objects.cbegin(), objects.cend(), [&](const ReportObject &o) {
            return coversTopLeftOf(m_report.objects(), o.rect.topLeft() + shift);
        });
        if (!covers)
            break;
        shift += QPointF(kPasteStep, kPasteStep);
    }
    QSet<QString> names;
    QList<AddRemoveObjects::Entry> entries;
    for (ReportObject &o : objects) {
        o.rect.translate(shift);
        o.name = uniqueName(o.name, o.kind, names);
        names.insert(Report::nameKey(o.name));
        // New indices follow the current end in paste order, ascending as AddObjects needs.
        entries.append({objectCount() + int(entries.size()), o});
    }
    QList<int> indices;
    for (const auto &entry : std::as_const(entries))
        indices.append(entry.index);
    m_undoStack->push(new AddObjects(this, entries, QStringLiteral("粘贴")));
    return indices;
}

// No step is pushed when both the page setup and the offsets are unchanged.
void DesignDocument::setPageSettings(const PageSetup &page, const PrintOffsets &offsets)
{
    if (m_report.pageSetup() == page && m_report.printOffsets() == offsets)
        return;
    m_undoStack->push(new ChangePage(this, page, offsets));
}

void DesignDocument::save()
{
    m_report.save();
    // The stack is marked clean only after the save returns, which turns isModified false.
    m_undoStack->setClean();
}

void DesignDocument::saveAs(const QString &path)
{
    m_report.saveAs(path);
    m_undoStack->setClean();
}

} // namespace vexa
