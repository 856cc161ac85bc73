#pragma once

#include <QDate>
#include <QVariant>

namespace vexa {

class SharedDatasets;

// The whole-invoice commands of the toolbar, on the shared datasets: new,
// copy, save and delete. A new invoice is a new title row whose cid the store
// assigns; its lines follow through cid. Each command leaves the invoice it
// made or kept current in titleqry, with its lines in detailqry.
class InvoiceCommands
{
public:
    explicit InvoiceCommands(SharedDatasets &data) : m_data(data) {}

    // Saves the current invoice's pending edits, stores an empty invoice
    // dated today and makes it current. Returns its cid.
    qint64 addInvoice(const QDate &today);
    // Saves pending edits, then stores in one transaction a copy of the current
    // invoice with every line: all header columns but cid, 发票号码, 检验码,
    // 密码1..密码8 and the code pictures, unpaid, dated today. The copy becomes
    // current. Returns its cid.
    qint64 copyInvoice(const QDate &today);
    // Posts and writes the header and the lines in one transaction.
    void saveInvoice();
    // Deletes the current invoice with all its lines in one transaction and
    // shows the next newer invoice, or the next older when it was the newest.
    // Pending edits of the deleted invoice are dropped.
    void deleteInvoice();

    // Makes the invoice with this cid current; false when titleqry does not list it.
    bool showInvoice(const QVariant &cid);

private:
    qint64 insertHeaderCopy(const QVariant &source, const QDate &today);
    void insertLineCopies(const QVariant &source, qint64 target);
    QVariant neighbour(const QVariant &cid);

    SharedDatasets &m_data;
};

} // namespace vexa
