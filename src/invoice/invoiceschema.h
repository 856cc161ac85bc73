#pragma once

#include "schema.h"

namespace vexa {

// The tables and columns of the program's database, with the rows a new
// database starts with: user "A" without a password and one empty fpdz row.
const Schema &invoiceSchema();

} // namespace vexa
