#pragma once

#include <QString>

namespace vexa::bench {

// Writes a program folder whose database holds `headers` invoices with
// `linesPerHeader` lines each, of realistic Chinese content. Returns the
// database file.
QString generateInvoices(const QString &folder, int headers, int linesPerHeader);

// Points VEXA_HOME at the benchmarks' folder: VEXA_BENCH_HOME when set, else a
// folder under the temporary folder, generated with 1,000,000 invoices of 5
// lines the first time.
void useBenchFolder();

} // namespace vexa::bench
