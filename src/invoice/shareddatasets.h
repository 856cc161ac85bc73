#pragma once

#include "database.h"
#include "datasource.h"
#include "dataset.h"
#include "invoicetotalkeeper.h"

#include <QObject>

namespace vexa {

// The database connection and every dataset and data source that the windows
// share. The main window owns the one instance; other windows borrow it.
class SharedDatasets : public QObject
{
    Q_OBJECT

public:
    explicit SharedDatasets(QObject *parent = nullptr);

    // The database file in the program folder.
    static QString databaseFile();
    // Opens the program folder's database, creating it when missing.
    Database::Opened openDatabase();

    Database cnn{QStringLiteral("cnn")};

    Dataset titleqry{cnn, QStringLiteral("titleqry"), QStringLiteral("select * from title order by cid desc")};
    Dataset detailqry{cnn, QStringLiteral("detailqry"), QStringLiteral("select * from detail where cid=:cid")};
    Dataset ghqry{cnn, QStringLiteral("ghqry"), QStringLiteral("select  * from 购货单位 order by 单位名称")};
    Dataset xhqry{cnn, QStringLiteral("xhqry"), QStringLiteral("select  * from 销货单位 order by 单位名称")};
    Dataset spqry{cnn, QStringLiteral("spqry"), QStringLiteral("select * from sp order by 编号")};
    Dataset userqry{cnn, QStringLiteral("userqry"), QStringLiteral("select * from usertable")};
    Dataset fpdzqry{cnn, QStringLiteral("fpdzqry"), QStringLiteral("select * from fpdz")};
    Dataset set1qry{cnn, QStringLiteral("set1qry"), QStringLiteral("select * from fpset1")};
    Dataset set2qry{cnn, QStringLiteral("set2qry"), QStringLiteral("select * from fpset2")};
    Dataset set3qry{cnn, QStringLiteral("set3qry"), QStringLiteral("select * from fpset3")};

    DataSource titledst{titleqry};
    DataSource detaildst{detailqry};
    DataSource ghdst{ghqry};
    DataSource xhdst{xhqry};
    DataSource spdst{spqry};
    DataSource userdst{userqry};
    DataSource fpdzdst{fpdzqry};
    DataSource set1dst{set1qry};
    DataSource set2dst{set2qry};
    DataSource set3dst{set3qry};

    // Keeps each invoice's stored totals true to its lines.
    InvoiceTotalKeeper totalKeeper{cnn, titleqry, detailqry};
};

} // namespace vexa
