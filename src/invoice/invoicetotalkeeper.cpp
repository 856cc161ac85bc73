/*
 * Keeps each invoice header's two total texts in step with its lines, by two paths. Before the
 * header dataset posts, the total of the open line dataset's rows is written into the header's
 * current row. When a line ends an edit or insert by returning to browse, or when a line row is
 * removed, the store's lines for that cid are summed and the title row is updated directly. The
 * stateChanged handler uses m_lineWasPending to remember the previous state. The removal handlers
 * pass the cid through m_removedCid, so rowAboutToBeRemoved must come before rowRemoved.
 */
#include "invoicetotalkeeper.h"

#include "database.h"
#include "dataset.h"

#include <QSqlQuery>

#include <utility>

namespace vexa {

namespace {
const QString kCapitals = QStringLiteral("大写金额");
const QString kFigures = QStringLiteral("小写金额");
} // namespace

InvoiceTotalKeeper::InvoiceTotalKeeper(Database &database, Dataset &header, Dataset &lines, QObject *parent)
    : QObject(parent), m_database(database), m_lines(lines)
{
    // Both datasets are captured by reference, so they must outlive this handler. A closed line
    // dataset has no rows to sum, so the header keeps its total.
    header.onBeforePost([&header, &lines] {
        if (lines.isOpen())
            writeTotal(header, linesTotal(lines));
    });
    // A post or a cancel ends a pending line; only then can a line have been written.
    connect(&lines, &Dataset::stateChanged, this, [this](Dataset::State state) {
        // Example: an Insert state stores true; the following Browse gets that true back and
        // stores false, so the total is stored once. A second Browse then gets false and stores
        // nothing.
        const bool wasPending = std::exchange(m_lineWasPending, state == Dataset::State::Edit
                                                                    || state == Dataset::State::Insert);
        if (wasPending && state == Dataset::State::Browse)
            storeTotal(m_database, m_lines.value(QStringLiteral("cid")));
    });
    connect(&lines, &Dataset::rowAboutToBeRemoved, this, [this](int row) {
        // The cid is read while the row still exists and is handed to the rowRemoved handler
        // through m_removedCid.
        m_removedCid = m_lines.value(row, m_lines.fieldIndex(QStringLiteral("cid")));
    });
    connect(&lines, &Dataset::rowRemoved, this, [this] {
        // The exchange clears m_removedCid, so a removal with no captured cid finds null and
        // stores nothing.
        storeTotal(m_database, std::exchange(m_removedCid, QVariant()));
    });
}

GrandTotal InvoiceTotalKeeper::linesTotal(Dataset &lines)
{
    lines.fetchAll();
    const int amount = lines.fieldIndex(QStringLiteral("金额"));
    const int tax = lines.fieldIndex(QStringLiteral("税额"));
    Money amounts, taxes;
    for (int row = 0; row < lines.rowCount(); ++row) {
        amounts += lines.value(row, amount).value<Money>();
        taxes += lines.value(row, tax).value<Money>();
    }
    return GrandTotal::of(amounts, taxes);
}

void InvoiceTotalKeeper::writeTotal(Dataset &header, const GrandTotal &total)
{
    if (header.currentRow() < 0)
        return;
    // The texts are compared first, so a header whose total already matches receives no setValue
    // call.
    if (header.value(kCapitals).toString() != total.capitals)
        header.setValue(kCapitals, total.capitals);
    if (header.value(kFigures).toString() != total.figures)
        header.setValue(kFigures, total.figures);
}

void InvoiceTotalKeeper::storeTotal(Database &database, const QVariant &cid)
{
    // A null cid, as after a removal with nothing captured, writes nothing.
    if (cid.isNull())
        return;
    // The sums come from the stored detail rows, not from the dataset, so only lines already
    // written count.
    QSqlQuery sums = database.exec(QStringLiteral("select 金额, 税额 from detail where cid=:cid"), {{QStringLiteral("cid"), cid}});
    Money amounts, taxes;
    while (sums.next()) {
        amounts += Database::fromStore(ColumnKind::Currency, sums.value(0)).value<Money>();
        taxes += Database::fromStore(ColumnKind::Currency, sums.value(1)).value<Money>();
    }
    const GrandTotal total = GrandTotal::of(amounts, taxes);
    database.exec(QStringLiteral("update title set 大写金额=:capitals, 小写金额=:figures where cid=:cid"),
                  {{QStringLiteral("capitals"), total.capitals},
                   {QStringLiteral("figures"), total.figures},
                   {QStringLiteral("cid"), cid}});
}

} // namespace vexa
