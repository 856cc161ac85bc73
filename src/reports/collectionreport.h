#pragma once

#include "collectionrows.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vexa {

class Database;
class GridReportBuilder;
class ReportPages;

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
// through Str, two blanks, the buyer) and tje (the total), in hcom order; the
// grid report template prints them, reading them back as its pages need them.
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

    // Empties the scratch table and fills it in one transaction, so two
    // program copies never see each other's rows; the rows are read back from
    // it through database when asked for, so they must not outlive it. A date
    // box that names no date throws before anything is touched.
    CollectionRows run(Database &database, const CollectionFilter &filter) const;

    // The filled report pages from the template in the program folder, with
    // the variables fd and td holding the date boxes' texts, each laid out
    // when it is asked for.
    std::shared_ptr<const ReportPages> pageSource(std::shared_ptr<const GridRowSource> rows,
                                                  const CollectionFilter &filter) const;

    // The distinct buyer names found on invoices, for the buyer list.
    static QStringList buyers(Database &database);

private:
    void dropObsoleteTable(Database &database) const;
    QString insertStatement(bool dates, bool buyer, const QString &collation) const;
    GridReportBuilder builder(const CollectionFilter &filter) const;

    Kind m_kind;
};

} // namespace vexa
