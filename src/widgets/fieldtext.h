#pragma once

#include <QString>
#include <QVariant>

namespace vexa {

// How bound controls turn field values into the text they show and typed text
// back into values, the same way in every box and grid.
namespace FieldText {

// The text a box or cell shows for a value: numbers in their shortest exact
// form, dates as yyyy-MM-dd, yes/no as "True"/"False", pictures and nulls empty.
QString display(const QVariant &value);
// A typed text as a field value: an emptied box is a null field, not "".
QVariant typed(const QString &text);
// Whether a yes/no value is ticked: true, or the text "True" in any letter case.
bool isTicked(const QVariant &value);
// What a check box stores: the dataset turns "True"/"False" into the field's kind.
QString tickText(bool ticked);

} // namespace FieldText

} // namespace vexa
