/*
 * Configures the shared UnitRegisterForm as the buyer register over ghdst, with its object name,
 * caption, import button text, the buyers import profile and six column widths.
 */
#include "tghdwform.h"

#include "shareddatasets.h"

namespace vexa {

Tghdwform::Tghdwform(SharedDatasets &data, QProgressBar *pgb)
    : UnitRegisterForm(data.cnn, data.ghdst, pgb,
                       {QStringLiteral("ghdwform"), QStringLiteral("购货单位----导入Excel资料格式及资料页名称要求，请看帮助"),
                        QStringLiteral("&I导入购货单位"), ImportProfile::buyers(), {200, 160, 160, 150, 160, 150}})
{
}

} // namespace vexa
