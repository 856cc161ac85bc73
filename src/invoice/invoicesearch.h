#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vexa {

class SharedDatasets;

// The header search: a header is listed when one of seven columns contains
// the typed text, with "%" and "_" typed by the user acting as wildcards, as
// the store's "like" has them. The query is the "like" over the seven columns;
// the full-text index on those columns may narrow the rows first (it finds a
// superset: every match of a column is a match of the columns joined), so the
// result is always exactly the "like" query's. The index pays for rare texts;
// a text found in many headers fills the first screen sooner by scanning from
// the newest header, and searchInvoices() picks between them.
struct InvoiceSearch
{
    QString sql;
    QVariantMap params;
};

// How the full-text index narrows the rows before the "like" decides; the
// result is the same either way. Like: the index's own "like", for texts with
// three characters in a row. Terms: the index terms that begin with a text of
// one or two characters. Nothing: no term begins with it, so no header holds it.
struct SearchNarrowing
{
    enum class Kind { None, Like, Terms, Nothing };
    Kind kind = Kind::None;
    QString terms; // Terms: the index query naming them
};

// The query for a search text; an empty text lists every header, newest first.
InvoiceSearch invoiceSearch(const QString &text, const SearchNarrowing &narrowing = {});

// Runs a search on the shared datasets, as each keystroke in the search box
// does: a pending line and header are stored first (a search must not drop
// what was typed), then the headers are read again with the search's query
// and the lines of the newest match follow. When the store refuses, the
// headers stay closed and the error is thrown; the next search starts afresh.
void searchInvoices(SharedDatasets &data, const QString &text);

// The searched columns, in the order of the query.
const QStringList &invoiceSearchColumns();

// Statements that create and keep the full-text index of the searched columns
// (safe to repeat; the first run fills it from the headers already stored).
QStringList invoiceSearchIndexStatements();

} // namespace vexa
