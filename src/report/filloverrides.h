#pragma once

#include <QFlags>
#include <QString>

namespace vexa {

class Report;
struct ReportObject;

// The designer shows a report with its fill, and the operator edits what he
// sees. When he changes a value the fill overrides (text, picture, width,
// height, visibility), his value has to show, so that part of the fill is
// taken away; the rest of the object's fill stays, under its current name.
// The template never receives a filled value this way.
class FillOverrides
{
public:
    enum class Field { Text = 1, Picture = 2, Width = 4, Height = 8, Visible = 16 };
    Q_DECLARE_FLAGS(Fields, Field)

    // Rebuilds the fill of object index after an edit: drops what was filled
    // under oldKey, then fills again every value in shownBefore (the object
    // as it showed before the edit) that is not in taken and differs from
    // the template object.
    static void keep(Report &report, int index, const QString &oldKey,
                     const ReportObject &shownBefore, Fields taken);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FillOverrides::Fields)

} // namespace vexa
