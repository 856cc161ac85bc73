#pragma once

#include <QString>

namespace vexa {

// The one folder that holds everything the program reads and writes: the
// executable's folder, or the folder named by VEXA_HOME.
class ProgramFolder
{
public:
    static QString path();
    // The full path of a file in the program folder.
    static QString file(const QString &name);
};

} // namespace vexa
