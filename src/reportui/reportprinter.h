#pragma once

#include <QList>

class QPrinter;

namespace vexa {

class Report;
struct PageSetup;

// Prints report pages on a QPrinter at their true size. Output that goes to
// paper gets the template's offset for that printer; output to a file does not.
class ReportPrinter
{
public:
    // Chooses the template's printer (when it names one that exists) and its
    // paper and orientation. Margins stay with the renderer.
    static void setUp(QPrinter &printer, const PageSetup &page);

    // Throws vexa::Error when the printer cannot be started.
    static void print(const QList<Report> &pages, QPrinter &printer);
    // The calibration page of a template (see CalibrationPage).
    static void printCalibration(const Report &page, QPrinter &printer);
};

} // namespace vexa
