#pragma once

#include <QList>

#include <memory>

class QWidget;

namespace vexa {

class Report;
class ReportPages;

// Shows filled reports in the preview window, modally; returns when the
// operator closes it. Printing, page setup, print offsets and exports
// happen there.
class ReportPreview
{
public:
    // Page settings changed in the preview go into report and its file.
    static void show(Report &report, QWidget *parent = nullptr);
    // Pages laid out elsewhere, e.g. by GridReportBuilder.
    static void show(const QList<Report> &pages, QWidget *parent = nullptr);
    // Pages laid out as the operator turns to them; throws vexa::Error when
    // the first cannot be laid out.
    static void show(std::shared_ptr<const ReportPages> pages, QWidget *parent = nullptr);
};

} // namespace vexa
