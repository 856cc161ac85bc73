#pragma once

namespace vexa {

class Dataset;

// The pick of a goods row into the current invoice line: the line is put
// into editing (an invoice without lines gets its first line) and five
// fields are assigned through the line dataset in a fixed order, so the
// line's own reactions run: those of 单价, then those of 其它4, which derives
// the unit price again from the tax-inclusive price. The line is not posted.
class GoodsPick
{
public:
    // False, changing nothing, when goods has no current row.
    static bool assign(Dataset &line, const Dataset &goods);
};

} // namespace vexa
