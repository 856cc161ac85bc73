/*
 * Shows the current invoice's lines in a DbGrid bound to detaildst, with a right-click menu to
 * add, delete and edit lines. The total band is recomputed on every change of detaildst. Adding a
 * line, or editing while there are no lines, saves the header first through saveHeader. Entering
 * the grid from elsewhere in the same window saves a current header and reloads the lines. Cell
 * editors of column 0 get a completer over the names typed lately, and a name is remembered only
 * when it was typed into the editor before the commit.
 */
#include "invoicelinespanel.h"

#include "dbgrid.h"
#include "error.h"
#include "errorguard.h"
#include "invoicetotalkeeper.h"
#include "numbertext.h"
#include "prompter.h"
#include "shareddatasets.h"

#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QVBoxLayout>

#include <cmath>

namespace vexa {

namespace {

const QString kName = QStringLiteral("货物应税名称");
// The most names the drop-down keeps; the oldest is dropped beyond this.
constexpr int kRecentNames = 20;
// A dynamic property set on a cell editor once the user types; the commit handler reads it.
constexpr char kTypedProperty[] = "vexaTyped";

QList<GridColumn> lineColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    // Quantities and their sum to four decimals, like the money sums: a sum of
    // 10,000 lines of 0.1 is 1000, not 1000.00000000016.
    const auto quantityText = [](const QVariant &v) {
        // Null shows as blank. Otherwise the value is rounded to four decimals, for example
        // 2.34567 × 10000 = 23456.7, which rounds to 23457 and gives 2.3457.
        return v.isNull() ? QString() : generalText(std::nearbyintl(v.toDouble() * 10000.0L) / 10000.0L);
    };
    // The name column comes first, so column index 0 is the one that the event filter and the
    // ellipsis handler test. Footer sums appear under 数量, 金额 and 税额, and the column 其它4 is titled
    // 含税单价.
    return {
        GridColumn{.field = kName, .title = QStringLiteral("货物或应税劳务名称 (右键进行添加删除)"), .width = 300,
                   .alignment = centre, .ellipsis = true, .footer = GridColumn::Footer::Text,
                   .footerText = QStringLiteral("合  计：")},
        GridColumn{.field = QStringLiteral("规格型号"), .width = 90, .alignment = centre},
        GridColumn{.field = QStringLiteral("单位"), .width = 50, .alignment = centre},
        GridColumn{.field = QStringLiteral("数量"), .width = 70, .alignment = centre, .format = quantityText,
                   .footer = GridColumn::Footer::Sum},
        GridColumn{.field = QStringLiteral("其它4"), .title = QStringLiteral("含税单价"), .width = 100, .alignment = centre},
        GridColumn{.field = QStringLiteral("单价"), .width = 100, .alignment = centre},
        GridColumn{.field = QStringLiteral("金额"), .width = 100, .alignment = centre, .footer = GridColumn::Footer::Sum},
        GridColumn{.field = QStringLiteral("税率"), .title = QStringLiteral("税率(%)"), .width = 60, .alignment = centre},
        GridColumn{.field = QStringLiteral("税额"), .width = 100, .alignment = centre, .footer = GridColumn::Footer::Sum},
    };
}

// The total boxes are read-only and never take focus, so Tab and clicks pass them by.
QLineEdit *totalBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

InvoiceLinesPanel::InvoiceLinesPanel(SharedDatasets &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("linesPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 2);
    layout->setSpacing(2);

    hgrid = new DbGrid(this);
    hgrid->setObjectName(QStringLiteral("hgrid"));
    hgrid->setColumns(lineColumns());
    hgrid->bind(&data.detaildst);
    hgrid->setAlternateRowColor(DbGrid::moneyGreen());
    hgrid->setToolTip(QStringLiteral("右键 增加"));
    hgrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter watches the viewport because cell editors are created as its children.
    hgrid->viewport()->installEventFilter(this);
    layout->addWidget(hgrid, 1);

    auto *totals = new QHBoxLayout;
    jedx = totalBox(QStringLiteral("jedx"), this);
    xxje = totalBox(QStringLiteral("xxje"), this);
    totals->addWidget(new QLabel(QStringLiteral("价税合计(大写)："), this));
    totals->addWidget(jedx, 3);
    totals->addWidget(new QLabel(QStringLiteral("小写："), this));
    totals->addWidget(xxje, 1);
    layout->addLayout(totals);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("增加"));
    N2 = PopupMenu1->addAction(QStringLiteral("删除"));
    N7 = PopupMenu1->addAction(QStringLiteral("修改"));
    connect(N1, &QAction::triggered, this, &InvoiceLinesPanel::N1Click);
    connect(N2, &QAction::triggered, this, &InvoiceLinesPanel::N2Click);
    connect(N7, &QAction::triggered, this, &InvoiceLinesPanel::N7Click);
    // customContextMenuRequested gives viewport coordinates for a scroll area, so they are mapped
    // from the viewport to place the menu at the click.
    connect(hgrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(hgrid->viewport()->mapToGlobal(at)); });
    connect(hgrid, &DbGrid::ellipsisClicked, this, [this](int, int column) {
        if (column == 0)
            hgridColumns0EditButtonClick();
    });
    // Each change of the line data recomputes both total boxes.
    connect(&data.detaildst, &DataSource::dataChanged, this, &InvoiceLinesPanel::detaildstDataChange);
    // A name typed into column 1 joins the names its drop-down offers.
    connect(hgrid->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this](QWidget *editor) {
        // A commit without any typing, for instance leaving the stored text as it was, adds
        // nothing to the list.
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && line->property(kTypedProperty).toBool())
            rememberName(line->text());
    });
    // The grid is entered when the focus comes from elsewhere in this window;
    // coming back from its own cell editor or from a modal window is not entering.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Cell editors count as inside the grid because they are its descendants.
        const auto inGrid = [this](QWidget *w) { return w && (w == hgrid || hgrid->isAncestorOf(w)); };
        // A null old widget (focus returning from no widget) and a widget in another window are
        // both excluded, so only a move within this window triggers hgridEnter.
        if (inGrid(now) && old && !inGrid(old) && old->window() == window())
            hgridEnter();
    });
    // Fills the total band once at construction, before any change notification.
    detaildstDataChange();
}

bool InvoiceLinesPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A cell editor of column 1 offers the names typed lately.
    if (watched == hgrid->viewport() && event->type() == QEvent::ChildPolished) {
        auto *editor = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child());
        // The check for an existing completer keeps a second ChildPolished for the same editor
        // from adding another one. The model copies m_recentNames when the editor is made, so
        // names remembered while it is open appear only in later editors.
        if (editor && hgrid->currentIndex().column() == 0 && !editor->completer()) {
            auto *completer = new QCompleter(new QStringListModel(m_recentNames, editor), editor);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            editor->setCompleter(completer);
            // The grid puts the stored text back before it reports the commit: mark typing now.
            connect(editor, &QLineEdit::textEdited, editor, [editor] { editor->setProperty(kTypedProperty, true); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InvoiceLinesPanel::rememberName(const QString &name)
{
    // Blank names are ignored. A repeated name moves to the front, so [A, B, C] followed by B
    // gives [B, A, C]. The comparison is case-sensitive, even though the completer matches without
    // regard to case.
    if (name.trimmed().isEmpty())
        return;
    m_recentNames.removeAll(name);
    m_recentNames.prepend(name);
    if (m_recentNames.size() > kRecentNames)
        m_recentNames.removeLast();
}

bool InvoiceLinesPanel::reloadLines()
{
    Dataset &lines = m_data.detailqry;
    // Closed lines have nothing to reload, which counts as success.
    if (!lines.isOpen())
        return true;
    // The post comes before the refresh so that an edited line is written first; the result of
    // guarded is returned.
    return guarded([&] {
        lines.post();
        lines.refresh();
    });
}

void InvoiceLinesPanel::applyReadOnlyRule(bool paid)
{
    hgrid->setReadOnly(paid);
}

void InvoiceLinesPanel::detaildstDataChange()
{
    try {
        // Closed lines show the total of two empty amounts. Otherwise the total is computed from
        // detailqry.
        const GrandTotal total = m_data.detailqry.isOpen() ? InvoiceTotalKeeper::linesTotal(m_data.detailqry)
                                                           : GrandTotal::of(Money(), Money());
        jedx->setText(total.capitals);
        xxje->setText(total.figures);
    } catch (const Error &e) {
        // A total beyond the money range: the band says so instead of a number.
        jedx->setText(e.message());
        xxje->clear();
    }
}

// The header is written before anything refers to its cid. Without any header
// the first one is started, as typing into a header box would.
void InvoiceLinesPanel::saveHeader()
{
    Dataset &header = m_data.titleqry;
    // A negative current row means there is no header, so edit() starts one before it is saved.
    if (header.currentRow() < 0)
        header.edit();
    header.save();
}

void InvoiceLinesPanel::N1Click()
{
    // The header is saved before the line is appended. The new line gets an empty name, is posted,
    // and the lines are refreshed; last() then moves the cursor to the final row.
    guarded([this] {
        saveHeader();
        Dataset &lines = m_data.detailqry;
        lines.append();
        lines.setValue(kName, QStringLiteral(""));
        lines.post();
        lines.refresh();
        lines.last();
    });
}

void InvoiceLinesPanel::N2Click()
{
    Dataset &lines = m_data.detailqry;
    // Without a current line the operator is told so and nothing is removed.
    if (lines.currentRow() < 0) {
        Prompter::instance().inform(QStringLiteral("没有可删除的行。"), QStringLiteral("提示信息"),
                                    Prompter::Icon::Information);
        return;
    }
    guarded([&] { lines.remove(); });
}

void InvoiceLinesPanel::N7Click()
{
    guarded([this] {
        // An invoice without lines has its header saved before editing begins.
        if (m_data.detailqry.isEmpty())
            saveHeader();
        m_data.detailqry.edit();
    });
    // Focus returns to the grid even when the guarded steps failed.
    hgrid->setFocus();
}

void InvoiceLinesPanel::hgridEnter()
{
    guarded([this] {
        // The header is saved only when there is a current row, but the lines are reloaded either
        // way.
        if (m_data.titleqry.currentRow() >= 0)
            m_data.titleqry.save();
    });
    reloadLines();
}

void InvoiceLinesPanel::hgridColumns0EditButtonClick()
{
    Q_EMIT goodsPickRequested();
}

} // namespace vexa
