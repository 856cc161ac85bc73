#pragma once

#include "report.h"
#include "saleslistkind.h"

#include <functional>
#include <optional>

class QWidget;

namespace vexa {

class SharedDatasets;

// The eight invoice commands of the print menu. Each fills the line buffer,
// loads its template from the program folder, fills it with the current
// invoice, applies the background and ends in the preview or the designer.
// fpprn keeps the last filled report until the next command.
class InvoicePrintCommands
{
public:
    enum class End { Preview, Designer };
    using Window = std::function<void(Report &report, QWidget *parent)>;

    InvoicePrintCommands(SharedDatasets &data, QWidget *parent);

    void N9Click() { run(QStringLiteral("zzsfp108.fr3"), End::Preview); }
    void N8Click() { run(QStringLiteral("zzsfp108.fr3"), End::Designer); }
    void A41Click() { run(QStringLiteral("zzsfpa4108.fr3"), End::Preview); }
    void A42Click() { run(QStringLiteral("zzsfpa4108.fr3"), End::Designer); }
    void N5108S1Click() { run(QStringLiteral("zzsfp84.fr3"), End::Preview); }
    void N2108T1Click() { run(QStringLiteral("zzsfp84.fr3"), End::Designer); }
    void N7A4108U1Click() { run(QStringLiteral("zzsfpa484.fr3"), End::Preview); }
    void N8A4108A4V1Click() { run(QStringLiteral("zzsfpa484.fr3"), End::Designer); }

    // Runs one command; a failure is shown and ends it before any window opens.
    void run(const QString &templateFile, End end);
    // Prints every line of the current invoice on a sales list, through the preview.
    void printSalesList(SalesListKind kind);

    const Report &fpprn() const { return m_fpprn; }

    // The windows a command ends in; tests put scripted ones in their place.
    Window preview;
    Window designer;
    std::function<void(const QList<Report> &pages, QWidget *parent)> listPreview;

private:
    // Whether the template file at path is there, restored by restore when
    // missing and the operator agrees; false when declined.
    static bool ensureTemplate(const QString &path, const std::function<void(const QString &)> &restore);

    SharedDatasets &m_data;
    QWidget *m_parent;
    Report m_fpprn;
};

} // namespace vexa
