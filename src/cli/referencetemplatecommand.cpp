/*
 * Writes template files. With "--shipped FOLDER" it writes every invoice template and sales list
 * there and prints each file name. Otherwise it saves the reference invoice layout to the single
 * OUT path.
 */
#include "commands.h"

#include "error.h"
#include "invoicetemplates.h"
#include "referenceinvoicelayout.h"
#include "saleslist.h"

namespace vexa::cli {

int referenceTemplateCommand(const QStringList &args, QTextStream &out)
{
    // File names are printed after each writeAll returns, so they list files already written.
    if (args.size() == 2 && args[0] == QLatin1String("--shipped")) {
        InvoiceTemplates::writeAll(args[1]);
        for (InvoiceTemplates::Kind kind : InvoiceTemplates::all())
            out << InvoiceTemplates::fileName(kind) << '\n';
        SalesList::writeAll(args[1]);
        for (SalesList::Kind kind : SalesList::all())
            out << SalesList::fileName(kind) << '\n';
        return 0;
    }
    // An OUT starting with "--" is refused, so a misspelt option is never taken as a file name.
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        throw Error(QStringLiteral("usage: vexa-cli reference-template OUT | reference-template --shipped FOLDER"));
    ReferenceInvoiceLayout::build().saveAs(args[0]);
    return 0;
}

} // namespace vexa::cli
