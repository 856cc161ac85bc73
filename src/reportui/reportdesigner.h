#pragma once

class QWidget;

namespace vexa {

class Report;

// Opens the report designer on a (filled) report, modally, and returns when
// the operator closes it. The report keeps what the operator changed; the
// designer's save writes the template to the report's file.
class ReportDesigner
{
public:
    static void design(Report &report, QWidget *parent = nullptr);
};

} // namespace vexa
