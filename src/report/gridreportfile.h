#pragma once

#include <QString>

class QIODevice;

namespace vexa {

struct GridReport;

// Our versioned XML format for grid reports (docs/grid-report-format.md).
class GridReportFile
{
public:
    static constexpr int kVersion = 1;

    // Throws vexa::Error naming the file and line for a missing, damaged,
    // foreign or newer file.
    static GridReport read(const QString &path);
    static GridReport read(QIODevice *device, const QString &fileName);
    static void write(const GridReport &report, const QString &path);
    static void write(const GridReport &report, QIODevice *device);
};

} // namespace vexa
