#include "goodspick.h"

#include "dataset.h"

namespace vexa {

bool GoodsPick::assign(Dataset &line, const Dataset &goods)
{
    if (!goods.isOpen() || goods.currentRow() < 0)
        return false;
    // A line being edited or inserted stays so; an invoice without lines gets one.
    line.edit();
    // (line column, goods column), in the order the reactions need.
    static const char *const kCopies[][2] = {
        {"货物应税名称", "名称"}, {"规格型号", "规格型号"}, {"单位", "单位"}, {"单价", "单价"}, {"其它4", "含税单价"},
    };
    for (const auto &[lineField, goodsField] : kCopies)
        line.setValue(QString::fromUtf8(lineField), goods.value(QString::fromUtf8(goodsField)));
    return true;
}

} // namespace vexa
