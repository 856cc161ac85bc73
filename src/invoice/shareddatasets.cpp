/*
 * Builds the shared datasets: the line query is made to follow the header query's cid and receives
 * the line reactions, and the database opens the program folder's file with the invoice schema.
 */
#include "shareddatasets.h"

#include "invoiceschema.h"
#include "linereactions.h"
#include "programfolder.h"

namespace vexa {

SharedDatasets::SharedDatasets(QObject *parent) : QObject(parent)
{
    detailqry.setMaster(&titleqry, QStringLiteral("cid"));
    attachLineReactions(detailqry);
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
