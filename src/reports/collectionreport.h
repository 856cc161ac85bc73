#pragma once

#include "listrowsource.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vexa {

class Database;
class Report;

// What the collection report window's boxes hold: the date range as typed
// (both boxes must hold text for the range to apply) and a buyer name
// (empty for every buyer).
struct CollectionFilter
{
    QString from;
    QString to;
    QString buyer;
};

// One of the two collection reports: all invoices (scratch table qry1,
// template sk.prt) or the unpaid ones (qry3, wsk.prt). A run copies the
// matching invoices into the scratch table as cid, hcom (the invoice number
// through Str, two blanks, the buyer) and tje (the total), and reads them back
// in hcom order; the grid report template prints them.
class CollectionReport
{
public:
    enum class Kind { All, Unpaid };

    static const QString kNoRecords; // "没有记录"

    explicit CollectionReport(Kind kind) : m_kind(kind) {}

    QString scratchTable() const;
    // A table of this name is an older program's scratch table and is dropped.
    QString obsoleteTable() const;
    QString templateName() const;

    // Empties the scratch table, fills it and reads it back, all in one
    // transaction so two program copies never see each other's rows. A date
    // box that names no date throws before anything is touched.
    ListRowSource run(Database &database, const CollectionFilter &filter) const;

    // The filled report pages from the template in the program folder, with
    // the variables fd and td holding the date boxes' texts.
    QList<Report> pages(const ListRowSource &rows, const CollectionFilter &filter) const;

    // The distinct buyer names found on invoices, for the buyer list.
    static QStringList buyers(Database &database);

private:
    void dropObsoleteTable(Database &database) const;
    QString insertStatement(bool dates, bool buyer) const;

    Kind m_kind;
};

} // namespace vexa
