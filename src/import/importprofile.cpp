/*
 * Builds each of the four import profiles once, as function-local statics, and finds one by name.
 * The buyer and seller profiles share one shape built by unitProfile and differ only in name and
 * table. Goods maps its columns one to one. Lines has no key column, so every sheet row becomes a
 * new row, and it fills cid itself before the mapped columns. byName compares against the name
 * field given here, so callers must use these exact strings.
 */
#include "importprofile.h"

namespace vexa {

namespace {

// Pairs each name with itself, so the sheet column and the table column share a name; the order
// given is the copy order.
QList<QPair<QString, QString>> sameNames(const QStringList &names)
{
    QList<QPair<QString, QString>> columns;
    for (const QString &name : names)
        columns.append({name, name});
    return columns;
}

ImportProfile unitProfile(const QString &name, const QString &table)
{
    return {name, table, QStringLiteral("单位名称"),
            sameNames({QStringLiteral("单位名称"), QStringLiteral("纳税人识别号"), QStringLiteral("地址电话"),
                       QStringLiteral("电话"), QStringLiteral("开户行及帐号"), QStringLiteral("帐号")}),
            {}};
}

} // namespace

const ImportProfile &ImportProfile::buyers()
{
    static const ImportProfile profile = unitProfile(QStringLiteral("buyers"), QStringLiteral("购货单位"));
    return profile;
}

const ImportProfile &ImportProfile::sellers()
{
    static const ImportProfile profile = unitProfile(QStringLiteral("sellers"), QStringLiteral("销货单位"));
    return profile;
}

const ImportProfile &ImportProfile::goods()
{
    static const ImportProfile profile{
        QStringLiteral("goods"), QStringLiteral("sp"), QStringLiteral("商品编号"),
        sameNames({QStringLiteral("商品编号"), QStringLiteral("名称"), QStringLiteral("规格型号"), QStringLiteral("产地"),
                   QStringLiteral("单位"), QStringLiteral("单价"), QStringLiteral("含税单价")}),
        {}};
    return profile;
}

const ImportProfile &ImportProfile::lines()
{
    static const ImportProfile profile = [] {
        ImportProfile p{QStringLiteral("lines"), QStringLiteral("detail"), {},
                        sameNames({QStringLiteral("货物应税名称"), QStringLiteral("规格型号"), QStringLiteral("单位"),
                                   QStringLiteral("数量")}),
                        QStringLiteral("cid")};
        // The sheet's tax-inclusive price is the line's 其它4.
        p.columns << qMakePair(QStringLiteral("含税单价"), QStringLiteral("其它4"))
                  << sameNames({QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("税率"), QStringLiteral("税额")});
        return p;
    }();
    return profile;
}

// A case-sensitive search over the four profiles; an unknown name gives nullptr, not an error.
const ImportProfile *ImportProfile::byName(const QString &name)
{
    for (const ImportProfile *p : {&buyers(), &sellers(), &goods(), &lines()}) {
        if (p->name == name)
            return p;
    }
    return nullptr;
}

} // namespace vexa
