#pragma once

#include "database.h"
#include "dataset.h"
#include "datasource.h"
#include "scriptedprompter.h"
#include "tempprogramfolder.h"

#include <QObject>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace vexa {

// A temporary program folder holding a small database with a column of every
// kind, a short list table and a table too long to fetch in one page.
class TestDatabase
{
public:
    static constexpr int kBigRows = 1000;

    TestDatabase() { m_db.open(m_folder.file(QStringLiteral("vexa.mdb")), schema()); }

    // An open dataset over sql, with a data source.
    struct Bound
    {
        std::unique_ptr<Dataset> dataset;
        std::unique_ptr<DataSource> source;
    };
    Bound open(const QString &sql)
    {
        Bound bound;
        bound.dataset = std::make_unique<Dataset>(m_db, QStringLiteral("testqry"), sql);
        bound.source = std::make_unique<DataSource>(*bound.dataset);
        bound.dataset->open();
        return bound;
    }

    QVariant scalar(const QString &sql) const
    {
        QSqlQuery q = m_db.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

private:
    static Schema schema()
    {
        Schema s;
        s.tables << TableDef{QStringLiteral("item"),
                             {{QStringLiteral("id"), ColumnKind::AutoKey},
                              {QStringLiteral("名称"), ColumnKind::Text, 10},
                              {QStringLiteral("数量"), ColumnKind::Double},
                              {QStringLiteral("金额"), ColumnKind::Currency},
                              {QStringLiteral("已付"), ColumnKind::Boolean},
                              {QStringLiteral("日期"), ColumnKind::Date},
                              {QStringLiteral("图"), ColumnKind::Picture},
                              {QStringLiteral("备注"), ColumnKind::Text}}};
        s.tables << TableDef{QStringLiteral("unit"),
                             {{QStringLiteral("单位名称"), ColumnKind::Text}, {QStringLiteral("电话"), ColumnKind::Text}}};
        s.tables << TableDef{QStringLiteral("big"),
                             {{QStringLiteral("id"), ColumnKind::AutoKey}, {QStringLiteral("n"), ColumnKind::Integer}}};
        // 金额 is kept in ten-thousandths of a yuan.
        s.seedStatements
            << QStringLiteral("insert into item (名称, 数量, 金额, 已付, 日期) values "
                              "('甲', 1, 10001, 0, '2024-01-05'), ('乙', 2.5, 1234567890001, 1, '2024-03-15'), "
                              "('丙', 3, 3, 0, '2023-12-31')")
            << QStringLiteral("insert into unit values ('乙单位', '222'), ('甲单位', '111'), ('丙单位', '333')")
            << QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < %1) "
                              "insert into big (n) select x from c")
                   .arg(kBigRows);
        return s;
    }

    TempProgramFolder m_folder;
    Database m_db{QStringLiteral("widgets_test")};
};

// The fixture of the widget tests: every test function gets a fresh database
// and a scripted prompter that records what was shown.
class DatabaseTestCase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_db.emplace();
        m_prompter.emplace();
    }
    void cleanup()
    {
        m_prompter.reset();
        m_db.reset();
    }

protected:
    std::optional<TestDatabase> m_db;
    std::optional<ScriptedPrompter> m_prompter;
};

} // namespace vexa
