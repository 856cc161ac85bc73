// bench_generate_invoices DIR [HEADERS] [LINES_PER_HEADER]
// Writes a program folder with a large invoice database (default 1,000,000
// headers with 5 lines each) for the benchmarks and for trying the program.
#include "invoicegenerator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: bench_generate_invoices DIR [HEADERS] [LINES_PER_HEADER]\n";
        return 2;
    }
    const int headers = args.size() > 2 ? args[2].toInt() : 1000000;
    const int lines = args.size() > 3 ? args[3].toInt() : 5;
    QTextStream(stdout) << vexa::bench::generateInvoices(args[1], headers, lines) << '\n';
    return 0;
}
