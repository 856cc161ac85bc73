#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vexa {

class Report;
class ReportPages;

// Writes pages to PDF at their true size with the fonts embedded as subsets,
// and a text layer that gives back every character as it was set.
class PdfExporter
{
public:
    // Told the number of pages written so far after each page.
    using Progress = std::function<void(int written)>;

    static QByteArray toPdf(const QList<Report> &pages);
    // Lays the pages out one at a time as they are written, so a long report
    // never holds all of them.
    static QByteArray toPdf(const ReportPages &pages, const Progress &progress = {});
    // Throws vexa::Error when the file cannot be written; an existing file is
    // replaced only once the whole PDF is ready.
    static void write(const QList<Report> &pages, const QString &path);
    static void write(const ReportPages &pages, const QString &path, const Progress &progress = {});
};

} // namespace vexa
