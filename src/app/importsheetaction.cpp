/*
 * Runs one sheet import from a window. choose remembers the chosen file as the next starting
 * point. importWithProgress shows the progress bar around the import and reports success or the
 * Error's message. run chains the two and then refreshes the display. A null progress bar is
 * skipped at every use.
 */
#include "importsheetaction.h"

#include "dataset.h"
#include "error.h"
#include "prompter.h"

#include <QProgressBar>

namespace vexa {

const QString ImportSheetAction::kFilter = QStringLiteral("xls (*.xls);;xlsx (*.xlsx);;csv (*.csv)");

std::optional<QString> ImportSheetAction::choose()
{
    const std::optional<QString> file = Prompter::instance().openFileName(m_caption, kFilter, m_lastFile);
    // Only a confirmed choice is remembered; a cancel keeps the previous starting file.
    if (file)
        m_lastFile = *file;
    return file;
}

void ImportSheetAction::importWithProgress(const Import &import)
{
    const auto hideBar = [this] {
        if (m_pgb) {
            m_pgb->setVisible(false);
            m_pgb->setValue(0);
        }
    };
    if (m_pgb) {
        m_pgb->setValue(0);
        m_pgb->setVisible(true);
    }
    // The import runs to its end before any other event; repaint() shows the
    // bar at once without letting other input in.
    const ImportSheet::Progress progress = [this](int done, int total) {
        if (!m_pgb)
            return;
        // The maximum is at least 1, so a total of 0 still gives the bar a non-empty range.
        m_pgb->setMaximum(std::max(total, 1));
        m_pgb->setValue(done);
        m_pgb->repaint();
    };
    try {
        import(progress);
    } catch (const Error &e) {
        // The bar is hidden and reset to zero on both the failure path and the success path below.
        hideBar();
        Prompter::instance().inform(e.message(), QStringLiteral("错误提示"), Prompter::Icon::Error);
        return;
    }
    hideBar();
    Prompter::instance().inform(ImportSheet::kSuccess, QStringLiteral("操作提示"), Prompter::Icon::Information);
}

void ImportSheetAction::run(Database &database, const ImportProfile &profile, Dataset &display)
{
    if (const std::optional<QString> file = choose()) {
        importWithProgress([&](const ImportSheet::Progress &progress) {
            ImportSheet import(database, profile);
            import.setProgress(progress);
            return import.run(*file);
        });
    }
    display.refresh();
}

} // namespace vexa
