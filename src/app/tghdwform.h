#pragma once

#include "unitregisterform.h"

namespace vexa {

class SharedDatasets;

// The buyer register: table 购货单位 through the shared dataset ghqry.
class Tghdwform : public UnitRegisterForm
{
    Q_OBJECT

public:
    Tghdwform(SharedDatasets &data, QProgressBar *pgb);
};

} // namespace vexa
