#pragma once

#include "printlinebuffer.h"

namespace vexa {

class Dataset;
class Report;
class SharedDatasets;

// Turns the current invoice (the header row of titleqry as it stands, edits
// included, and its lines in detailqry) into the texts and pictures of a
// loaded invoice template. Objects are found by name with ASCII case
// ignored; an object the template lacks is passed over.
class InvoicePrintAssembly
{
public:
    explicit InvoicePrintAssembly(SharedDatasets &data) : m_data(data) {}

    // Formats up to eight lines and the totals over all lines into the buffer.
    // A line being edited is stored first (an untouched new line is dropped);
    // afterwards the last line is current. Throws vexa::Error from the store.
    void FillPrintLineBuffer();
    // Writes the header boxes, the cipher area and the buffer into report.
    // Throws vexa::Error naming a code picture that cannot be read, or for a
    // size or total that is not a number; report is then partly filled.
    void FillInvoiceReport(Report &report) const;
    // Loads the background picture named in fpdz into ptc and shows it when
    // the invoice asks for it. Throws vexa::Error naming a picture it cannot read.
    void ApplyBackgroundPicture(Report &report) const;

    const PrintLineBuffer &buffer() const { return m_buffer; }

    // Ends a line edit in progress as leaving the line would: a line with
    // anything typed is stored, an untouched new line is dropped.
    static void storePendingLine(Dataset &lines);

    // The edge of the code pictures when the invoice gives none.
    static constexpr double kDefaultCodeSize = 70;

private:
    void fillCipherLines(Report &report) const;
    QString header(const QString &field) const;

    SharedDatasets &m_data;
    PrintLineBuffer m_buffer;
};

} // namespace vexa
