/*
 * Stacks the header, lines and seller panels and passes their requests on as the page's own
 * signals. Any data or state change of titledst re-applies the read-only rule from the 是否收款 field,
 * lets the header follow the stored kind, and reloads the lines. Add, copy, save and delete each
 * run one InvoiceCommands call inside guarded(). Add and copy move focus to the first header box
 * only when guarded reports success.
 */
#include "invoiceentrypage.h"

#include "dbgrid.h"
#include "dblineedit.h"
#include "errorguard.h"
#include "fieldtext.h"
#include "invoicecommands.h"
#include "invoiceheaderpanel.h"
#include "invoicelinespanel.h"
#include "invoicesellerpanel.h"
#include "prompter.h"
#include "shareddatasets.h"

#include <QCursor>
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexa {

InvoiceEntryPage::InvoiceEntryPage(SharedDatasets &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    headerPanel = new InvoiceHeaderPanel(data, this);
    linesPanel = new InvoiceLinesPanel(data, this);
    footerPanel = new InvoiceSellerPanel(data, this);
    // The grid takes what the two panels leave.
    layout->addWidget(headerPanel);
    layout->addWidget(linesPanel, 1);
    layout->addWidget(footerPanel);

    connect(&data.titledst, &DataSource::dataChanged, this, &InvoiceEntryPage::titledstDataChange);
    // A state change carries no field name, so it passes the total-column test and always reloads.
    connect(&data.titledst, &DataSource::stateChanged, this, [this] { titledstDataChange(QString()); });
    // At the mouse, or under the button when it was pressed from the keyboard.
    connect(headerPanel, &InvoiceHeaderPanel::lineMenuRequested, this, [this] {
        QWidget *button = headerPanel->SpeedButton8;
        const bool mouse = button->rect().contains(button->mapFromGlobal(QCursor::pos()));
        linesPanel->PopupMenu1->popup(mouse ? QCursor::pos() : button->mapToGlobal(button->rect().bottomLeft()));
    });
    connect(headerPanel, &InvoiceHeaderPanel::buyerRegisterRequested, this, &InvoiceEntryPage::buyerRegisterRequested);
    connect(headerPanel, &InvoiceHeaderPanel::lineImportRequested, this, &InvoiceEntryPage::lineImportRequested);
    connect(footerPanel, &InvoiceSellerPanel::sellerRegisterRequested, this, &InvoiceEntryPage::sellerRegisterRequested);
    connect(linesPanel, &InvoiceLinesPanel::goodsPickRequested, this,
            [this] { Q_EMIT goodsRegisterRequested(QStringLiteral("xz")); });
}

void InvoiceEntryPage::titledstDataChange(const QString &field)
{
    // The two total columns are written from the lines; reloading the lines
    // because of them would only go round in a circle.
    if (field == QLatin1String("大写金额") || field == QLatin1String("小写金额"))
        return;
    // The lines' read-only rule is set from the current titleqry row before the reload, so the
    // reloaded lines come in under the new rule.
    linesPanel->applyReadOnlyRule(FieldText::isTicked(m_data.titleqry.value(QStringLiteral("是否收款"))));
    headerPanel->followStoredKind();
    linesPanel->reloadLines();
}

void InvoiceEntryPage::focusFirstHeaderBox()
{
    headerPanel->mm8->setFocus();
}

void InvoiceEntryPage::addInvoice()
{
    if (guarded([this] { InvoiceCommands(m_data).addInvoice(QDate::currentDate()); }))
        focusFirstHeaderBox();
}

void InvoiceEntryPage::copyInvoice()
{
    if (guarded([this] { InvoiceCommands(m_data).copyInvoice(QDate::currentDate()); }))
        focusFirstHeaderBox();
}

void InvoiceEntryPage::saveInvoice()
{
    guarded([this] { InvoiceCommands(m_data).saveInvoice(); });
}

void InvoiceEntryPage::deleteInvoice()
{
    // A current row below zero means there is no invoice, so a message is shown and no question is
    // asked.
    if (m_data.titleqry.currentRow() < 0) {
        Prompter::instance().inform(QStringLiteral("没有可删除的发票。"), QStringLiteral("提示信息"),
                                    Prompter::Icon::Information);
        return;
    }
    // Declining leaves the invoice untouched; the delete runs only after a yes.
    if (!Prompter::instance().ask(QStringLiteral("您是否真的要删除这张发票吗?"), QStringLiteral("提示信息")))
        return;
    guarded([this] { InvoiceCommands(m_data).deleteInvoice(); });
}

} // namespace vexa
