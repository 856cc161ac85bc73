#include "shareddatasets.h"

#include "invoiceschema.h"
#include "programfolder.h"

namespace vexa {

SharedDatasets::SharedDatasets(QObject *parent) : QObject(parent)
{
    detailqry.setMaster(&titleqry, QStringLiteral("cid"));
}

QString SharedDatasets::databaseFile()
{
    return ProgramFolder::file(QStringLiteral("vexa.mdb"));
}

Database::Opened SharedDatasets::openDatabase()
{
    return cnn.open(databaseFile(), invoiceSchema());
}

} // namespace vexa
