#pragma once

namespace vexa {

class Dataset;

// Which side of the invoice a register unit is picked for.
enum class InvoiceParty { Buyer, Seller };

// Copies the six particulars of the units dataset's current row (a row of
// 购货单位 or 销货单位) into the current header, in the register's column order;
// an empty register column empties the header column. The hidden second
// taxpayer numbers are left alone.
void copyUnit(Dataset &header, const Dataset &units, InvoiceParty party);

} // namespace vexa
