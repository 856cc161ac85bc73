/*
 * The collection report window has a buyer box, two date boxes each filled by a picker beside it,
 * and buttons for the all-invoices and unpaid-invoices reports. Each showing refills the buyer
 * list from the database and keeps the buyer already typed. Each activation resets the pickers
 * without touching the boxes. A print reads the three boxes into a filter and runs the report into
 * its scratch rows. It then opens the preview over those rows, or says there are no records.
 */
#include "collectionreportdialog.h"

#include "datetext.h"
#include "errorguard.h"
#include "prompter.h"
#include "report.h"
#include "reportpreview.h"
#include "shareddatasets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace vexa {

namespace {

// A date picker of which only the drop-down button shows: its date goes into the box beside it.
QDateEdit *picker(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setFixedWidth(22);
    return edit;
}

} // namespace

CollectionReportDialog::CollectionReportDialog(SharedDatasets &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("收款情况打印"));
    setModal(true);

    fkdw = new QComboBox(this);
    fkdw->setObjectName(QStringLiteral("fkdw"));
    // Editable, so the choice can be cleared again: an empty box means every buyer.
    fkdw->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list holds only buyers read from the
    // database.
    fkdw->setInsertPolicy(QComboBox::NoInsert);
    fkdw->setMinimumWidth(260);
    fedit = new QLineEdit(this);
    fedit->setObjectName(QStringLiteral("fedit"));
    fd = picker(QStringLiteral("fd"), this);
    tedit = new QLineEdit(this);
    tedit->setObjectName(QStringLiteral("tedit"));
    td = picker(QStringLiteral("td"), this);
    Button1 = new QPushButton(QStringLiteral("&P 发票汇总打印"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("&W未收款发票打印"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("&X 关闭"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *buyerLabel = new QLabel(QStringLiteral("购货单位："), this);
    buyerLabel->setBuddy(fkdw);
    auto *fromLabel = new QLabel(QStringLiteral("开票日期 从："), this);
    fromLabel->setBuddy(fedit);
    auto *toLabel = new QLabel(QStringLiteral("到："), this);
    toLabel->setBuddy(tedit);

    auto *grid = new QGridLayout;
    grid->addWidget(buyerLabel, 0, 0);
    grid->addWidget(fkdw, 0, 1, 1, 5);
    grid->addWidget(fromLabel, 1, 0);
    grid->addWidget(fedit, 1, 1);
    grid->addWidget(fd, 1, 2);
    grid->addWidget(toLabel, 1, 3);
    grid->addWidget(tedit, 1, 4);
    grid->addWidget(td, 1, 5);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button3, Button2}) {
        // With auto-default off, Enter in a box presses no button and so starts no report.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(14);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setTabOrder(fkdw, fedit);
    setTabOrder(fedit, fd);
    setTabOrder(fd, tedit);
    setTabOrder(tedit, td);
    setTabOrder(td, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button2);

    // The pickers only write into the boxes. print reads the boxes' text and not the pickers, so a
    // date typed by hand is used as typed.
    connect(fd, &QDateEdit::dateChanged, this, &CollectionReportDialog::fdChange);
    connect(td, &QDateEdit::dateChanged, this, &CollectionReportDialog::tdChange);
    connect(Button1, &QPushButton::clicked, this, &CollectionReportDialog::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &CollectionReportDialog::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &CollectionReportDialog::Button2Click);
}

void CollectionReportDialog::showEvent(QShowEvent *event)
{
    // The list is read before the base class shows the window, so it is current when the window
    // appears.
    readBuyers();
    QDialog::showEvent(event);
}

bool CollectionReportDialog::event(QEvent *event)
{
    // This runs each time the window becomes active, so the pickers move back every time.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void CollectionReportDialog::readBuyers()
{
    // The database failure was shown at start; the window stays usable without a list.
    if (!m_data.cnn.isOpen())
        return;
    guarded([this] {
        // The text is saved first because clear() empties the edit line. setCurrentIndex(-1) then
        // leaves no list item chosen, and setEditText puts the user's text back even when that
        // buyer is no longer in the list.
        const QString chosen = fkdw->currentText();
        fkdw->clear();
        fkdw->addItems(CollectionReport::buyers(m_data.cnn));
        fkdw->setCurrentIndex(-1);
        fkdw->setEditText(chosen);
    });
}

void CollectionReportDialog::FormActivate()
{
    // Only the pickers move; the boxes keep what the user left in them.
    const QSignalBlocker quietFrom(fd);
    const QSignalBlocker quietTo(td);
    // Without the blockers, these setDate calls would fire fdChange and tdChange and overwrite
    // both boxes.
    fd->setDate(QDate::currentDate().addDays(-30));
    td->setDate(QDate::currentDate());
}

void CollectionReportDialog::fdChange()
{
    fedit->setText(DateText::format(fd->date()));
}

void CollectionReportDialog::tdChange()
{
    tedit->setText(DateText::format(td->date()));
}

void CollectionReportDialog::Button1Click()
{
    print(CollectionReport::Kind::All);
}

void CollectionReportDialog::Button3Click()
{
    print(CollectionReport::Kind::Unpaid);
}

void CollectionReportDialog::Button2Click()
{
    close();
}

void CollectionReportDialog::print(CollectionReport::Kind kind)
{
    guarded([&] {
        const CollectionReport report(kind);
        // The box texts are passed as they stand. An empty buyer box passes an empty buyer.
        const CollectionFilter filter{fedit->text(), tedit->text(), fkdw->currentText()};
        // The rows are shared so the page source can keep them alive while the preview lays out
        // later pages.
        const auto rows = std::make_shared<const CollectionRows>(report.run(m_data.cnn, filter));
        // An empty result shows only the message; no preview opens and no checkpoint is made.
        if (rows->rowCount() == 0) {
            Prompter::instance().inform(CollectionReport::kNoRecords, QStringLiteral("信息"));
            return;
        }
        // Pages are laid out as they are shown: the first shows at once over any number of invoices.
        ReportPreview::show(report.pageSource(rows, filter), this);
        // The scratch rows' log goes into the file now that no one waits for them.
        m_data.cnn.checkpoint();
    });
}

} // namespace vexa
