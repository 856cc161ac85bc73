#pragma once

#include "unitregisterform.h"

namespace vexa {

class SharedDatasets;

// The seller register: table 销货单位 through the shared dataset xhqry.
class Txhdwform : public UnitRegisterForm
{
    Q_OBJECT

public:
    Txhdwform(SharedDatasets &data, QProgressBar *pgb);
};

} // namespace vexa
