#pragma once

#include "grandtotal.h"

#include <QObject>
#include <QVariant>

namespace vexa {

class Database;
class Dataset;

// Keeps the stored totals of an invoice (title.大写金额 and 小写金额) true to
// its lines. A header save writes the total of the lines shown with it; a line
// written or deleted through the line dataset stores its invoice's total at
// once, so an invoice whose lines changed after its header was last saved
// never keeps an old total for the collection reports.
class InvoiceTotalKeeper : public QObject
{
    Q_OBJECT

public:
    InvoiceTotalKeeper(Database &database, Dataset &header, Dataset &lines, QObject *parent = nullptr);

    // The grand total of every line of a line dataset, a pending edit included.
    static GrandTotal linesTotal(Dataset &lines);
    // Writes the total's texts into the header's current row where they differ.
    static void writeTotal(Dataset &header, const GrandTotal &total);
    // Stores the total of invoice cid's stored lines into its header row.
    static void storeTotal(Database &database, const QVariant &cid);

private:
    Database &m_database;
    Dataset &m_lines;
    bool m_lineWasPending = false;
    QVariant m_removedCid;
};

} // namespace vexa
