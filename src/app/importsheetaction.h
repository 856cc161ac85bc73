#pragma once

#include "importsheet.h"

#include <QString>

#include <optional>

class QProgressBar;

namespace vexa {

class Database;
class Dataset;

// The window side of ImportSheet for one profile: its file chooser, which
// starts at the file chosen last time, the main window's progress bar, and
// the closing message ("导入操作成功！", or the failure's lines with the
// error icon). The callers re-read the dataset that shows the table.
class ImportSheetAction
{
public:
    using Import = std::function<ImportResult(const ImportSheet::Progress &)>;

    // .xls first, as the program has always offered it, then .xlsx and .csv.
    static const QString kFilter;

    ImportSheetAction(const QString &caption, QProgressBar *pgb) : m_caption(caption), m_pgb(pgb) {}

    // The chooser, and the profile's import on the file chosen; then display
    // is re-read, also when the choice was cancelled or the import failed.
    void run(Database &database, const ImportProfile &profile, Dataset &display);

    // The chooser alone; nullopt when cancelled.
    std::optional<QString> choose();
    // Runs import with the progress bar shown, then hides the bar and shows
    // how it ended.
    void importWithProgress(const Import &import);

    QString lastFile() const { return m_lastFile; }

private:
    QString m_caption;
    QProgressBar *m_pgb;
    QString m_lastFile;
};

} // namespace vexa
