#pragma once

#include "report.h"

namespace vexa {

// The reference layout of an invoice template, built in code: every object
// the invoice filling writes, at its position, size, font and alignment, on
// A4 landscape, with the drawn invoice form held hidden in ptc. The shipped
// templates are made from it.
class ReferenceInvoiceLayout
{
public:
    static Report build();
    // The form picture's resolution in the templates.
    static constexpr double kFormDpi = 150;
};

} // namespace vexa
