/*
 * Rebuilds an object's fill after an edit. Everything under the old key is cleared. Then each
 * overridable value the object showed before the edit that the edit did not take, and that now
 * differs from the template, is written back.
 */
#include "filloverrides.h"

#include "report.h"

namespace vexa {

void FillOverrides::keep(Report &report, int index, const QString &oldKey,
                         const ReportObject &shownBefore, Fields taken)
{
    ReportFill &fill = report.fill();
    fill.clear(oldKey);
    const ReportObject &object = report.objects().at(index);
    // The key comes from the current name, so after a rename the kept fill follows the new name.
    const QString key = Report::nameKey(object.name);
    if (!taken.testFlag(Field::Text) && shownBefore.text != object.text)
        fill.setText(key, shownBefore.text);
    if (!taken.testFlag(Field::Picture) && !(shownBefore.picture == object.picture))
        fill.setPicture(key, shownBefore.picture);
    if (!taken.testFlag(Field::Width) && shownBefore.rect.width() != object.rect.width())
        fill.setWidth(key, shownBefore.rect.width());
    if (!taken.testFlag(Field::Height) && shownBefore.rect.height() != object.rect.height())
        fill.setHeight(key, shownBefore.rect.height());
    if (!taken.testFlag(Field::Visible) && shownBefore.visible != object.visible)
        fill.setVisible(key, shownBefore.visible);
}

} // namespace vexa
