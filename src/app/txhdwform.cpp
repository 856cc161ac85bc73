/*
 * Builds the seller register by giving UnitRegisterForm the shared seller data source, its
 * captions, the sellers import profile and six column widths.
 */
#include "txhdwform.h"

#include "shareddatasets.h"

namespace vexa {

Txhdwform::Txhdwform(SharedDatasets &data, QProgressBar *pgb)
    : UnitRegisterForm(data.cnn, data.xhdst, pgb,
                       {QStringLiteral("xhdwform"), QStringLiteral("销货单位----导入Excel资料格式及资料页名称要求，请看帮助"),
                        QStringLiteral("&I导入销货单位"), ImportProfile::sellers(), {200, 165, 165, 100, 165, 150}})
{
}

} // namespace vexa
