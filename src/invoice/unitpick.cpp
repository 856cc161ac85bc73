/*
 * Copies a register unit's particulars from the units dataset's current row into either the buyer
 * or the seller columns of the invoice header, through a table that pairs each register column
 * with both of its header columns.
 */
#include "unitpick.h"

#include "dataset.h"

#include <QString>

namespace vexa {

void copyUnit(Dataset &header, const Dataset &units, InvoiceParty party)
{
    struct Pair { const char *unit; const char *buyer; const char *seller; };
    static const Pair pairs[] = {
        {"单位名称", "购货单位名称", "销货单位名称"},
        {"纳税人识别号", "购货纳税人识别号", "销货纳税人识别号"},
        {"地址电话", "购货单位地址", "销货单位地址"},
        {"开户行及帐号", "购货单位银行", "销货单位银行"},
        {"电话", "购电话2", "销电话2"},
        {"帐号", "购帐号2", "销帐号2"},
    };
    // Edit mode is entered once, before all six writes.
    header.edit();
    for (const Pair &p : pairs) {
        const QString target = QString::fromUtf8(party == InvoiceParty::Buyer ? p.buyer : p.seller);
        header.setValue(target, units.value(QString::fromUtf8(p.unit)));
    }
}

} // namespace vexa
