// The register windows on a started program: the goods pick into the
// current line, the buyer register's closing question and its import.
#include "dbgrid.h"
#include "importfailure.h"
#include "runningprogram.h"
#include "sheetfixtures.h"
#include "tghdwform.h"
#include "tspform.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using namespace vexa;

class RegistersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pickFillsTheCurrentLineThroughItsReactions();
    void pickWithNoGoodsDoesNothing();
    void searchFiltersAtEveryKeystroke();
    void closingAsksAboutAPendingBuyer();
    void buyerImportReportsAndRereads();

private:
    TSpForm &sp() { return static_cast<TSpForm &>(*m_program->windows->spForm); }
    std::unique_ptr<RunningProgram> m_program;
};

void RegistersTest::init()
{
    m_program = std::make_unique<RunningProgram>();
    SharedDatasets &data = m_program->data();
    data.cnn.exec(QStringLiteral("insert into title (发票号码) values ('1')"));
    data.cnn.exec(QStringLiteral("insert into sp (商品编号, 名称, 规格型号, 单位, 单价, 含税单价) values "
                                 "('A1', '椅子', 'BG', '把', 50, 117), ('B2', '纸', '', '箱', 10, null)"));
    for (Dataset *d : {&data.titleqry, &data.detailqry, &data.ghqry, &data.spqry})
        d->open();
}

void RegistersTest::cleanup()
{
    m_program.reset();
}

void RegistersTest::pickFillsTheCurrentLineThroughItsReactions()
{
    SharedDatasets &data = m_program->data();
    sp().setProperty("cz", QStringLiteral("xg"));
    sp().spgridDblClick();
    QVERIFY(!data.detailqry.isEditing()); // maintenance mode picks nothing

    // The assignments go through the line dataset in a fixed order, so the
    // line's reactions (of 单价, then of 其它4) run as for typing.
    QStringList assigned;
    for (const char *field : {"货物应税名称", "规格型号", "单位", "单价", "其它4"}) {
        const QString name = QString::fromUtf8(field);
        data.detailqry.onFieldChange(name, [&assigned, name] { assigned << name; });
    }
    sp().setProperty("cz", QStringLiteral("xz"));
    QVERIFY(data.spqry.locate(QStringLiteral("商品编号"), QStringLiteral("A1")));
    sp().spgridDblClick();
    // The reaction of 单价 works out 其它4 as well; the pick's own order is that of first assignment.
    assigned.removeDuplicates();
    QCOMPARE(assigned, (QStringList{"货物应税名称", "规格型号", "单位", "单价", "其它4"}));
    // An invoice without lines gets its first line.
    QCOMPARE(data.detailqry.state(), Dataset::State::Insert);
    QCOMPARE(data.detailqry.value(QStringLiteral("货物应税名称")).toString(), QStringLiteral("椅子"));
    QCOMPARE(data.detailqry.value(QStringLiteral("单位")).toString(), QStringLiteral("把"));
    QCOMPARE(data.detailqry.value(QStringLiteral("其它4")).toDouble(), 117.0);

    // A second pick fills the same pending line; an empty goods value empties the line's.
    QVERIFY(data.spqry.locate(QStringLiteral("商品编号"), QStringLiteral("B2")));
    sp().spgridDblClick();
    QCOMPARE(data.detailqry.value(QStringLiteral("货物应税名称")).toString(), QStringLiteral("纸"));
    QVERIFY(data.detailqry.value(QStringLiteral("其它4")).isNull());
    QCOMPARE(data.detailqry.rowCount(), 1);
}

void RegistersTest::pickWithNoGoodsDoesNothing()
{
    SharedDatasets &data = m_program->data();
    sp().setProperty("cz", QStringLiteral("xz"));
    sp().locedit->setText(QStringLiteral("没有这种商品"));
    QCOMPARE(data.spqry.rowCount(), 0);
    sp().spgridDblClick();
    QVERIFY(!data.detailqry.isEditing());
    QVERIFY(m_program->prompter.shown.isEmpty());
}

void RegistersTest::searchFiltersAtEveryKeystroke()
{
    SharedDatasets &data = m_program->data();
    sp().locedit->setText(QStringLiteral("B"));
    QCOMPARE(data.spqry.rowCount(), 2); // A1's model BG, and B2
    sp().locedit->setText(QStringLiteral("B2"));
    QCOMPARE(data.spqry.rowCount(), 1);
    sp().locedit->clear();
    QCOMPARE(data.spqry.rowCount(), 2);
}

void RegistersTest::closingAsksAboutAPendingBuyer()
{
    SharedDatasets &data = m_program->data();
    auto &gh = static_cast<Tghdwform &>(*m_program->windows->ghdwform);
    gh.SpeedButton1Click();
    data.ghqry.setValue(QStringLiteral("单位名称"), QStringLiteral("甲公司"));
    m_program->prompter.answers.enqueue(false);
    QVERIFY(gh.FormClose());
    QVERIFY(data.ghqry.isEditing()); // No leaves the row pending
    m_program->prompter.answers.enqueue(true);
    QVERIFY(gh.FormClose());
    QCOMPARE(m_program->prompter.shown.last().text, QStringLiteral("您修改了这笔记录,要保存吗?"));
    QCOMPARE(m_program->count(QStringLiteral("select count(*) from 购货单位")), 1);
}

void RegistersTest::buyerImportReportsAndRereads()
{
    SharedDatasets &data = m_program->data();
    auto &gh = static_cast<Tghdwform &>(*m_program->windows->ghdwform);
    const QString good = m_program->folder.file(QStringLiteral("购货单位.csv"));
    fixtures::writeSheet(good, {{"单位名称", "纳税人识别号", "地址电话", "电话", "开户行及帐号", "帐号"}, {"乙公司"}});
    const QString bad = m_program->folder.file(QStringLiteral("买方.csv"));
    fixtures::writeSheet(bad, {{"名称"}, {"丙"}});

    m_program->prompter.files << good << bad << QString();
    gh.BitBtn6Click();
    QCOMPARE(m_program->prompter.shown.last().text, QStringLiteral("导入操作成功！"));
    QCOMPARE(m_program->prompter.shown.last().caption, QStringLiteral("操作提示"));
    QCOMPARE(data.ghqry.rowCount(), 1); // re-read: the grid shows the new row

    gh.BitBtn6Click();
    QCOMPARE(m_program->prompter.shown.last().caption, QStringLiteral("错误提示"));
    QVERIFY(m_program->prompter.shown.last().text.startsWith(ImportFailure::kLines + QStringLiteral("\r第2行：工作表没有“单位名称”列")));
    QVERIFY(!m_program->main().pgb->isVisible());
    QCOMPARE(m_program->main().pgb->value(), 0);

    const int shown = m_program->prompter.shown.size();
    gh.BitBtn6Click(); // cancelled: no message
    QCOMPARE(m_program->prompter.shown.size(), shown);
    QCOMPARE(m_program->prompter.chooserCaptions.last(), QStringLiteral("导入购货单位"));
}

int runRegistersTests(int argc, char **argv)
{
    RegistersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registers.moc"
