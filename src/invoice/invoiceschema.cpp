/*
 * Builds the program's Schema: the header table title and its lines in detail, linked back by cid.
 * It also holds the buyer and seller unit tables, the goods table sp, and small tables for the
 * user, fpdz, print settings and the qry collections. Besides the tables, it carries the upgrade
 * statements, which add lookup indexes and the search index from invoicesearch, together with the
 * schema version and the seed rows. The helpers texts and numbered build runs of Text columns and
 * numbered names; invoiceSchema builds the whole once and hands out the same object afterwards.
 */
#include "invoiceschema.h"

#include "invoicesearch.h"

namespace vexa {

namespace {

// Makes one Text column per name, all with the same width, which is 0 when no width is given.
QList<ColumnDef> texts(const QStringList &names, int width = 0)
{
    QList<ColumnDef> columns;
    for (const QString &name : names)
        columns.append({name, ColumnKind::Text, width});
    return columns;
}

// Both ends count: numbered("密码", 1, 8) gives 密码1 through 密码8.
QStringList numbered(const QString &stem, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names.append(stem + QString::number(i));
    return names;
}

TableDef titleTable()
{
    TableDef t{QStringLiteral("title"), {}};
    // cid is the auto key that detail rows and the search index refer to.
    t.columns << ColumnDef{QStringLiteral("cid"), ColumnKind::AutoKey}
              << ColumnDef{QStringLiteral("发票号码"), ColumnKind::Text}
              << ColumnDef{QStringLiteral("开票日期"), ColumnKind::Date}
              << ColumnDef{QStringLiteral("中文日期"), ColumnKind::Text}
              << ColumnDef{QStringLiteral("是否收款"), ColumnKind::Boolean}
              << ColumnDef{QStringLiteral("位数"), ColumnKind::Text};
    t.columns << texts(numbered(QStringLiteral("密码"), 1, 8))
              << ColumnDef{QStringLiteral("检验码"), ColumnKind::Text};
    // 码1 to 码4 are the picture columns, used by the 二维码 cipher kind.
    for (const QString &name : numbered(QStringLiteral("码"), 1, 4))
        t.columns << ColumnDef{name, ColumnKind::Picture};
    // In title, 含税单价 is a yes/no column, unlike the Double of the same name in sp.
    t.columns << ColumnDef{QStringLiteral("大小"), ColumnKind::Double}
              << ColumnDef{QStringLiteral("含税单价"), ColumnKind::Boolean};
    t.columns << texts({QStringLiteral("购货单位名称"), QStringLiteral("购货纳税人识别号"), QStringLiteral("购货单位地址"),
                        QStringLiteral("购电话2"), QStringLiteral("购货单位银行"), QStringLiteral("购帐号2"),
                        QStringLiteral("购识别号2"), QStringLiteral("销货单位名称"), QStringLiteral("销货纳税人识别号"),
                        QStringLiteral("销货单位地址"), QStringLiteral("销电话2"), QStringLiteral("销货单位银行"),
                        QStringLiteral("销帐号2"), QStringLiteral("销识别号2"), QStringLiteral("收款人"),
                        QStringLiteral("复核"), QStringLiteral("开票人")});
    // 备注1 to 备注4 and a plain 备注 are separate columns; only 备注 is among the searched columns.
    t.columns << texts(numbered(QStringLiteral("备注"), 1, 4))
              << texts({QStringLiteral("备注"), QStringLiteral("oth1"), QStringLiteral("oth2"), QStringLiteral("oth3"),
                        QStringLiteral("大写金额"), QStringLiteral("小写金额")})
              << ColumnDef{QStringLiteral("是否打印格式"), ColumnKind::Boolean};
    return t;
}

TableDef detailTable()
{
    TableDef t{QStringLiteral("detail"), {}};
    // cid is a plain Integer holding the owning title row's cid, not a key of its own.
    t.columns << ColumnDef{QStringLiteral("id"), ColumnKind::AutoKey}
              << ColumnDef{QStringLiteral("cid"), ColumnKind::Integer}
              << ColumnDef{QStringLiteral("货物应税名称"), ColumnKind::Text, 250}
              << ColumnDef{QStringLiteral("规格型号"), ColumnKind::Text, 50}
              << ColumnDef{QStringLiteral("单位"), ColumnKind::Text, 20};
    // 其它4 receives the goods' tax-inclusive price when a goods row is picked.
    for (const char *name : {"数量", "其它4", "单价"})
        t.columns << ColumnDef{QString::fromUtf8(name), ColumnKind::Double};
    // 金额 and 税额 are Currency, while 税率 stays Double.
    t.columns << ColumnDef{QStringLiteral("金额"), ColumnKind::Currency}
              << ColumnDef{QStringLiteral("税率"), ColumnKind::Double}
              << ColumnDef{QStringLiteral("税额"), ColumnKind::Currency};
    // 其它1 to 其它3 are texts of width 50, while 其它5 and 其它6 are numbers.
    t.columns << texts(numbered(QStringLiteral("其它"), 1, 3), 50)
              << ColumnDef{QStringLiteral("其它5"), ColumnKind::Double}
              << ColumnDef{QStringLiteral("其它6"), ColumnKind::Double};
    return t;
}

TableDef unitTable(const QString &name)
{
    // Buyers and sellers share one column set under two table names.
    return {name, texts({QStringLiteral("单位名称"), QStringLiteral("纳税人识别号"), QStringLiteral("地址电话"),
                         QStringLiteral("电话"), QStringLiteral("开户行及帐号"), QStringLiteral("帐号")})};
}

TableDef goodsTable()
{
    // 编号 is sp's auto key and first column; 商品编号 is a separate text column with its own index.
    TableDef t{QStringLiteral("sp"), {ColumnDef{QStringLiteral("编号"), ColumnKind::AutoKey}}};
    t.columns << texts({QStringLiteral("商品编号"), QStringLiteral("名称"), QStringLiteral("规格型号"),
                        QStringLiteral("产地"), QStringLiteral("单位")})
              << ColumnDef{QStringLiteral("单价"), ColumnKind::Double}
              << ColumnDef{QStringLiteral("含税单价"), ColumnKind::Double};
    return t;
}

TableDef collectionTable(const QString &name)
{
    // qry1 and qry3 share the same three columns.
    return {name, {ColumnDef{QStringLiteral("cid"), ColumnKind::Integer}, ColumnDef{QStringLiteral("hcom"), ColumnKind::Text},
                   ColumnDef{QStringLiteral("tje"), ColumnKind::Text}}};
}

Schema buildSchema()
{
    Schema s;
    s.tables << titleTable() << detailTable() << unitTable(QStringLiteral("购货单位"))
             << unitTable(QStringLiteral("销货单位")) << goodsTable()
             << TableDef{QStringLiteral("usertable"),
                         {ColumnDef{QStringLiteral("用户"), ColumnKind::Text}, ColumnDef{QStringLiteral("密码"), ColumnKind::Text},
                          ColumnDef{QStringLiteral("提示"), ColumnKind::Boolean}}}
             << TableDef{QStringLiteral("fpdz"), {ColumnDef{QStringLiteral("fpdz"), ColumnKind::Text}}};
    // The print settings tables are opened but none of their columns is used.
    for (const QString &name : numbered(QStringLiteral("fpset"), 1, 3))
        s.tables << TableDef{name, {ColumnDef{QStringLiteral("id"), ColumnKind::AutoKey}}};
    s.tables << collectionTable(QStringLiteral("qry1")) << collectionTable(QStringLiteral("qry3"));
    s.upgradeStatements = {
        // The lines of one invoice are looked up by cid on every move between invoices.
        QStringLiteral("create index if not exists detail_cid on detail(cid)"),
        // The store counts rows from its smallest index: one yes/no column is the smallest.
        QStringLiteral("create index if not exists title_paid on title(是否收款)"),
        // The sheet import looks every row's key up before it adds the row.
        QStringLiteral("create index if not exists buyer_name on 购货单位(单位名称)"),
        QStringLiteral("create index if not exists seller_name on 销货单位(单位名称)"),
        QStringLiteral("create index if not exists goods_code on sp(商品编号)"),
    };
    // The search index statements run after the plain indexes, and they drop and rebuild that
    // index each time they run.
    s.upgradeStatements += invoiceSearchIndexStatements();
    // 1: yes/no never null, the count index, the search index; 2: the import's key
    // indexes; 3: the search index closed for one- and two-character texts.
    s.version = 3;
    // Only 用户 is given for user A, so 密码 and 提示 take whatever the store defaults them to.
    s.seedStatements = {
        QStringLiteral("insert into usertable (用户) values ('A')"),
        QStringLiteral("insert into fpdz (fpdz) values (null)"),
    };
    return s;
}

} // namespace

const Schema &invoiceSchema()
{
    // This function-local static is built on the first call, even when first calls race, and every
    // later call shares it.
    static const Schema schema = buildSchema();
    return schema;
}

} // namespace vexa
