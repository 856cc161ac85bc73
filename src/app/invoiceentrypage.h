#pragma once

#include <QWidget>

namespace vexa {

class InvoiceHeaderPanel;
class InvoiceLinesPanel;
class InvoiceSellerPanel;
class SharedDatasets;

// The page "发票明细": the current invoice's header panel, its line grid with
// the total band, and the seller panel, from top to bottom. It ties the header
// to the lines (titledstDataChange) and runs the whole-invoice commands of the
// toolbar with their questions and focus.
class InvoiceEntryPage : public QWidget
{
    Q_OBJECT

public:
    InvoiceEntryPage(SharedDatasets &data, QWidget *parent = nullptr);

    // Every change notification of the header: the read-only rule, the kind
    // of cipher area shown, and the lines of the current header, in that order.
    void titledstDataChange(const QString &field);

    // The toolbar's commands. Each shows a failure in its own words and loses nothing.
    void addInvoice();
    void copyInvoice();
    void saveInvoice();
    void deleteInvoice();

    InvoiceHeaderPanel *headerPanel;
    InvoiceLinesPanel *linesPanel;
    InvoiceSellerPanel *footerPanel;

Q_SIGNALS:
    void buyerRegisterRequested();
    void sellerRegisterRequested();
    // mode "xz" picks a goods row into the current line, "xg" maintains the register.
    void goodsRegisterRequested(const QString &mode);
    void lineImportRequested();

private:
    void focusFirstHeaderBox();

    SharedDatasets &m_data;
};

} // namespace vexa
