#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace vexa {

class DataSource;
class DbLineEdit;
class DbLookupComboBox;

// The pieces the panels of the page "发票明细" are built from.
namespace PanelBoxes {

// A box bound to field of source's current row.
DbLineEdit *box(DataSource &source, const QString &name, const QString &field, QWidget *parent);
// A right-aligned label whose Alt key leads to its box.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent);
// A button no taller than a box, which Enter in a box never presses.
QPushButton *button(const QString &name, const QString &text, QWidget *parent);

// A buyer or seller block: name with its pick list and register button,
// taxpayer number, address and telephone, bank and account, bound to the
// header columns of one side.
// Where the controls of a block go: the panel's members.
struct UnitBlock
{
    DbLineEdit **name;
    DbLookupComboBox **pick;
    QPushButton **registerButton;
    DbLineEdit **taxNumber;
    DbLineEdit **address;
    DbLineEdit **phone;
    DbLineEdit **bank;
    DbLineEdit **account;
};

struct UnitBlockNames
{
    const char *nameCaption;   // "名  称：" or "名     称："
    const char *pick;          // the pick list's object name
    const char *button;        // the register button's object name
    const char *buttonText;
    int dropDownWidth;
    const char *boxes[6];      // object names: name, number, address, phone, bank, account
    const char *fields[6];     // the header columns, in the same order
};

// Makes the block's controls in screen order into the members of block and
// lays them out in four rows of grid from firstRow, over columns 0 to 3.
void addUnitBlock(QGridLayout *grid, int firstRow, DataSource &header, DataSource &units,
                  const UnitBlockNames &names, const UnitBlock &block, QWidget *parent);

} // namespace PanelBoxes

} // namespace vexa
