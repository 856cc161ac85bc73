#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vexa {

class Report;

// Writes pages to PDF at their true size with the fonts embedded as subsets,
// and a text layer that gives back every character as it was set.
class PdfExporter
{
public:
    static QByteArray toPdf(const QList<Report> &pages);
    // Throws vexa::Error when the file cannot be written; an existing file is
    // replaced only once the whole PDF is ready.
    static void write(const QList<Report> &pages, const QString &path);
};

} // namespace vexa
