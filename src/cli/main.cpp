// vexa-cli: the command-line companion. It works on the same program folder
// as the window and through the same code, one command per invocation.
#include "clicommand.h"
#include "commands.h"
#include "error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>


using namespace vexa;

namespace {

const cli::Command kCommands[] = {
    {"init", "init [DIR]", cli::initCommand},
    {"capitals", "capitals AMOUNT", cli::capitalsCommand},
    {"checkcode", "checkcode [R]", cli::checkcodeCommand},
    {"line", "line FIELD=VALUE ...", cli::lineCommand},
    {"total", "total AMOUNT,TAX [AMOUNT,TAX ...]", cli::totalCommand},
    {"calc", "calc incl|excl VALUE", cli::calcCommand},
    {"render", "render TEMPLATE [--set NAME=TEXT]... [--picture NAME=FILE]... [--show NAME]... [--hide NAME]... (--pdf OUT | --png OUT [--dpi N])", cli::renderCommand},
    {"invoice", "invoice new [DATE] | invoice copy CID [DATE] | invoice delete CID", cli::invoiceCommand},
    {"print", "print (--invoice CID | --number NO | --all | [--from DATE] [--to DATE]) --template FILE (--pdf OUT | --png OUT [--dpi N] | --printer NAME)", cli::printCommand},
    {"reference-template", "reference-template OUT | reference-template --shipped FOLDER", cli::referenceTemplateCommand},
    {"search", "search TEXT [--count] [--sort COLUMN [--desc]]", cli::searchCommand},
    {"report", "report all|unpaid [--from DATE --to DATE] [--buyer NAME] (--pdf OUT | --csv OUT)", cli::reportCommand},
    {"import", "import buyers|sellers|goods|lines FILE [--invoice CID]", cli::importCommand},
};

void printUsage(QTextStream &err)
{
    err << "usage: vexa-cli COMMAND [ARGS]\n";
    for (const cli::Command &c : kCommands)
        err << "  vexa-cli " << c.usage << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    // Rendering needs fonts and a paint system but never a window.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outside a desktop session there is no runtime folder; give Qt the one it
    // would fall back to, so its warning does not mix with our messages on stderr.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("runtime-%1").arg(getuid()));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(err);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const cli::Command &c : kCommands) {
        if (name != QLatin1String(c.name))
            continue;
        try {
            return c.run(args, out);
        } catch (const Error &e) {
            out.flush();
            err << e.message() << '\n';
            return 2;
        }
    }
    err << "vexa-cli: unknown command \"" << name << "\"\n";
    printUsage(err);
    return 2;
}
