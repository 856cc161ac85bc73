#pragma once

#include "money.h"
#include "shareddatasets.h"
#include "tempprogramfolder.h"

#include <QImage>
#include <QVariantMap>

namespace vexa::tests {

// A fresh program folder with its database open and the datasets the print
// reads, and a way to store small invoices in it.
class PrintFixture
{
public:
    PrintFixture()
    {
        data.openDatabase();
        data.titleqry.open();
        data.detailqry.open();
        data.fpdzqry.open();
    }

    // Stores a header and its lines; the new invoice is current.
    void addInvoice(const QVariantMap &header, const QList<QVariantMap> &lines = {})
    {
        data.titleqry.append();
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            data.titleqry.setValue(it.key(), it.value());
        data.titleqry.post();
        // The lines as stored, without the line reactions working anything out again.
        for (const QVariantMap &line : lines) {
            QStringList names{QStringLiteral("cid")}, marks{QStringLiteral(":cid")};
            QVariantMap values{{QStringLiteral("cid"), data.titleqry.value(QStringLiteral("cid"))}};
            for (auto it = line.cbegin(); it != line.cend(); ++it) {
                const QString mark = QStringLiteral("v%1").arg(values.size());
                names.append(it.key());
                marks.append(QLatin1Char(':') + mark);
                // Currency is stored in ten-thousandths; other numbers take the column's affinity.
                const ColumnKind kind = data.detailqry.field(data.detailqry.fieldIndex(it.key())).kind;
                const QString text = it.value().toString();
                values.insert(mark, kind == ColumnKind::Currency ? QVariant(Money::parse(text)->units()) : QVariant(text));
            }
            data.cnn.exec(QStringLiteral("insert into detail (%1) values (%2)").arg(names.join(u','), marks.join(u',')), values);
        }
        data.detailqry.refresh();
    }

    // n lines named 货物1..货物n, line k with amount k and tax k/10.
    static QList<QVariantMap> numberedLines(int n)
    {
        QList<QVariantMap> lines;
        for (int k = 1; k <= n; ++k) {
            lines.append({{QStringLiteral("货物应税名称"), QStringLiteral("货物%1").arg(k)},
                          {QStringLiteral("金额"), QString::number(k)},
                          {QStringLiteral("税额"), QString::number(k / 10.0)}});
        }
        return lines;
    }

    // The four code pictures in the program folder.
    void writeCodePictures() const
    {
        for (int n = 1; n <= 4; ++n) {
            QImage image(21, 21, QImage::Format_RGB32);
            image.fill(n % 2 ? Qt::black : Qt::white);
            image.save(folder.file(QStringLiteral("mm%1.bmp").arg(n)), "BMP");
        }
    }

    TempProgramFolder folder;
    SharedDatasets data;
};

} // namespace vexa::tests
