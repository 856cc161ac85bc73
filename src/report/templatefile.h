#pragma once

#include <QString>

class QIODevice;

namespace vexa {

class Report;

// Our versioned XML template format (docs/template-format.md). Only the
// template is written: page, printer offsets and objects, never a fill.
class TemplateFile
{
public:
    static constexpr int kVersion = 1;

    // Throws vexa::Error naming the file (and the line) when it cannot be
    // opened or is damaged, foreign or of a newer version.
    static Report read(const QString &path);
    static Report read(QIODevice *device, const QString &fileName);

    // Writes through a temporary file, so a failed save leaves the old file whole.
    static void write(const Report &report, const QString &path);
    static void write(const Report &report, QIODevice *device);
};

} // namespace vexa
