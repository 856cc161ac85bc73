/*
 * Implements a report template's name lookup, fill setters and file loading. Object names match
 * ignoring ASCII case only. nameKey lowercases only ASCII letters to make the key under which fill
 * overrides are stored, so setText("Title", ...) and filledObject for an object named "TITLE" meet
 * under "title". The setters throw when no object carries the name.
 */
#include "report.h"

#include "error.h"
#include "templatefile.h"

#include <QFileInfo>

namespace vexa {

namespace {

// Compares without making lowercased copies; any letter outside A to Z, including non-ASCII
// letters, must match exactly.
bool sameNameIgnoringAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

QString Report::nameKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

int Report::indexOf(const QString &name) const
{
    // A linear scan, so with duplicate names the first object wins.
    for (int i = 0; i < m_objects.size(); ++i) {
        if (sameNameIgnoringAsciiCase(m_objects[i].name, name))
            return i;
    }
    return -1;
}

ReportObject *Report::object(const QString &name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_objects[i];
}

const ReportObject *Report::object(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_objects[i];
}

QString Report::requireKey(const QString &name) const
{
    // The error names the object as it was given, not its key.
    if (!contains(name))
        throw Error(QStringLiteral("报表中没有名为“%1”的对象。").arg(name));
    return nameKey(name);
}

void Report::setText(const QString &name, const QString &text)
{
    m_fill.setText(requireKey(name), text);
}

void Report::setPicture(const QString &name, const ReportPicture &picture)
{
    m_fill.setPicture(requireKey(name), picture);
}

void Report::loadPicture(const QString &name, const QString &path)
{
    m_fill.setPicture(requireKey(name), ReportPicture::fromFile(path));
}

void Report::setWidth(const QString &name, double width)
{
    m_fill.setWidth(requireKey(name), width);
}

void Report::setHeight(const QString &name, double height)
{
    m_fill.setHeight(requireKey(name), height);
}

void Report::setVisible(const QString &name, bool visible)
{
    m_fill.setVisible(requireKey(name), visible);
}

ReportObject Report::filledObject(int index) const
{
    const ReportObject &object = m_objects.at(index);
    // With no fill overrides, the template object is returned as it is.
    if (m_fill.isEmpty())
        return object;
    return m_fill.applied(nameKey(object.name), object);
}

void Report::clear()
{
    *this = Report();
}

void Report::load(const QString &path)
{
    // Clears first, so if the read throws, the report is left empty but still remembers path.
    clear();
    m_fileName = path;
    // A path that does not exist yet starts a new empty report that save() will write there.
    if (!QFileInfo::exists(path))
        return;
    Report loaded = TemplateFile::read(path);
    // The loaded report gets the path before the move, since the move overwrites every member of
    // *this.
    loaded.m_fileName = path;
    *this = std::move(loaded);
}

void Report::save() const
{
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("报表没有文件名，无法保存。"));
    TemplateFile::write(*this, m_fileName);
}

void Report::saveAs(const QString &path)
{
    // m_fileName is set only after the write, so if the write throws the report keeps its previous
    // name.
    TemplateFile::write(*this, path);
    m_fileName = path;
}

} // namespace vexa
