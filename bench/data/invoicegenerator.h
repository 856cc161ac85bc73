#pragma once

#include <QString>

namespace vexa::bench {

// Writes a program folder whose database holds `headers` invoices with
// `linesPerHeader` lines each, of realistic Chinese content. Returns the
// database file.
QString generateInvoices(const QString &folder, int headers, int linesPerHeader);

} // namespace vexa::bench
