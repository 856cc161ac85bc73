#pragma once

#include "pagesetup.h"
#include "printoffsets.h"
#include "reportfill.h"
#include "reportobject.h"

#include <QList>
#include <QString>

namespace vexa {

// One report page: the template (page setup, printer offsets, named objects)
// and, apart from it, the fill a program writes into it. Object names are
// looked up with ASCII letter case ignored. Saving writes the template only.
class Report
{
public:
    // The template: what the designer edits and what a file holds.
    PageSetup &pageSetup() { return m_page; }
    const PageSetup &pageSetup() const { return m_page; }
    PrintOffsets &printOffsets() { return m_offsets; }
    const PrintOffsets &printOffsets() const { return m_offsets; }
    QList<ReportObject> &objects() { return m_objects; }
    const QList<ReportObject> &objects() const { return m_objects; }

    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // The template object, or nullptr when the report holds none of that name.
    ReportObject *object(const QString &name);
    const ReportObject *object(const QString &name) const;

    // Filling. Each throws vexa::Error when the report holds no such object.
    void setText(const QString &name, const QString &text);
    void setPicture(const QString &name, const ReportPicture &picture);
    void loadPicture(const QString &name, const QString &path);
    void setWidth(const QString &name, double width);
    void setHeight(const QString &name, double height);
    void setVisible(const QString &name, bool visible);
    ReportFill &fill() { return m_fill; }
    const ReportFill &fill() const { return m_fill; }
    // Object i as it shows: the template object with the fill on top.
    ReportObject filledObject(int index) const;

    // Files. load() first empties the report and remembers the path; a missing
    // file leaves it empty without complaint, a damaged one throws.
    void load(const QString &path);
    void save() const;
    void saveAs(const QString &path);
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }
    void clear();

    // The lookup key of a name: ASCII letters lowered, everything else kept.
    static QString nameKey(const QString &name);

private:
    QString requireKey(const QString &name) const;

    PageSetup m_page;
    PrintOffsets m_offsets;
    QList<ReportObject> m_objects;
    ReportFill m_fill;
    QString m_fileName;
};

} // namespace vexa
