/*
 * Helpers that build the bound boxes, captions and small buttons of the 发票明细 panels, and assemble
 * a buyer or seller block from them. addUnitBlock creates six header boxes, a lookup list over the
 * units and a register button. It stores each control into the panel member that UnitBlock points
 * at, then places them in four rows of the grid.
 */
#include "panelboxes.h"

#include "dblineedit.h"
#include "dblookupcombobox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vexa::PanelBoxes {

DbLineEdit *box(DataSource &source, const QString &name, const QString &field, QWidget *parent)
{
    auto *edit = new DbLineEdit(parent);
    edit->setObjectName(name);
    edit->bind(&source, field);
    return edit;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // No taller than a box, so the rows fit the panels' heights.
    b->setMaximumHeight(b->fontMetrics().height() + 8);
    return b;
}

void addUnitBlock(QGridLayout *grid, int firstRow, DataSource &header, DataSource &units,
                  const UnitBlockNames &names, const UnitBlock &block, QWidget *parent)
{
    // targets lists the panel members in the same order as names.boxes and names.fields, so index
    // i links a member, its object name and its column; boxes keeps the new boxes for the layout
    // below.
    DbLineEdit **const targets[6] = {block.name, block.taxNumber, block.address, block.phone, block.bank, block.account};
    DbLineEdit *boxes[6];
    for (int i = 0; i < 6; ++i)
        *targets[i] = boxes[i] = box(header, QString::fromUtf8(names.boxes[i]), QString::fromUtf8(names.fields[i]), parent);
    auto *pick = new DbLookupComboBox(parent);
    pick->setObjectName(QString::fromUtf8(names.pick));
    // The pick list offers the 单位名称 column of units.
    pick->setList(&units, QStringLiteral("单位名称"));
    pick->setDropDownWidth(names.dropDownWidth, Qt::AlignRight);
    // A fixed 22 pixels, so the name box, stretched with factor 1 below, takes the rest of the
    // row.
    pick->setFixedWidth(22);
    *block.pick = pick;
    QPushButton *registerButton = *block.registerButton = button(QString::fromUtf8(names.button), QString::fromUtf8(names.buttonText), parent);

    // First row: the caption in column 0, then the name box, the pick list, a 3-pixel gap and the
    // button, together spanning columns 1 to 3.
    grid->addWidget(caption(QString::fromUtf8(names.nameCaption), boxes[0], parent), firstRow, 0);
    auto *name = new QHBoxLayout;
    name->setSpacing(0);
    name->addWidget(boxes[0], 1);
    name->addWidget(pick);
    name->addSpacing(3);
    name->addWidget(registerButton);
    grid->addLayout(name, firstRow, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("纳税人识别号："), boxes[1], parent), firstRow + 1, 0);
    grid->addWidget(boxes[1], firstRow + 1, 1, 1, 3);
    // Two rows of a wide box and a short one.
    const char *captions[4] = {"地址：", "电话:", "开户行：", "帐号:"};
    for (int i = 0; i < 4; ++i) {
        // For i = 0..3 this gives rows firstRow+2, +2, +3, +3 and columns 0, 2, 0, 2, so address
        // and phone share one row and bank and account the next, each caption followed by its box.
        const int row = firstRow + 2 + i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(caption(QString::fromUtf8(captions[i]), boxes[2 + i], parent), row, column);
        grid->addWidget(boxes[2 + i], row, column + 1);
    }
    // Column 1 (address, bank) takes 3 parts of the spare width and column 3 (phone, account) 2
    // parts, so the first box of each row is wider.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
}

} // namespace vexa::PanelBoxes
