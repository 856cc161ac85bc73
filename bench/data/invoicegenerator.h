#pragma once

#include <QString>

namespace vexa::bench {

// Writes a program folder whose database holds `headers` invoices with
// `linesPerHeader` lines each, of realistic Chinese content. Returns the
// database file.
QString generateInvoices(const QString &folder, int headers, int linesPerHeader);

// The program folder of the large benchmarks, made the program folder
// (VEXA_HOME): VEXA_BENCH_HOME when set, else a folder under the system's
// temporary folder, generated with 1,000,000 headers and 5,000,000 lines
// when it has no database yet.
QString millionInvoiceFolder();

// The resident memory of this process, in megabytes.
double residentMegabytes();

} // namespace vexa::bench
