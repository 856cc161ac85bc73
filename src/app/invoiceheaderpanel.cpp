/*
 * Builds the header panel in three columns (the buyer block, the invoice number, date and paid
 * flag, and the cipher area) and binds nearly every box to a column of titledst, while the
 * handlers write to the current header row titleqry. The radio group and the stored "位数" value are
 * kept in step both ways. Clicking a kind runs mmxzClick, which writes that kind. followStoredKind
 * selects the stored kind with the group's signals blocked and then calls mmxzClick once itself.
 * The date editor puts the header into edit when it gets focus, so that a later date change has a
 * row in edit to write into.
 */
#include "invoiceheaderpanel.h"

#include "checkcode.h"
#include "cipherkind.h"
#include "dbcheckbox.h"
#include "dbimage.h"
#include "dblineedit.h"
#include "dblookupcombobox.h"
#include "errorguard.h"
#include "invoicedate.h"
#include "panelboxes.h"
#include "shareddatasets.h"
#include "unitpick.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vexa {

using PanelBoxes::caption;

namespace {

// Binds a box to titledst under the given object name, so every header box shares the header's
// data source.
DbLineEdit *headerBox(SharedDatasets &data, const QString &name, const QString &field, QWidget *parent)
{
    return PanelBoxes::box(data.titledst, name, field, parent);
}

} // namespace

InvoiceHeaderPanel::InvoiceHeaderPanel(SharedDatasets &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("headerPanel"));
    setFixedHeight(177);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 1, 4, 1);
    columns->setSpacing(8);

    // The buyer block with the area code and check code above it. Boxes are
    // made in screen order, which is also the order Tab and Enter follow.
    auto *buyer = new QGridLayout;
    buyer->setVerticalSpacing(1);
    buyer->setHorizontalSpacing(3);
    mm8 = headerBox(data, QStringLiteral("mm8"), QStringLiteral("密码8"), this);
    jym = headerBox(data, QStringLiteral("jym"), QStringLiteral("检验码"), this);
    SpeedButton5 = PanelBoxes::button(QStringLiteral("SpeedButton5"), QStringLiteral("生成"), this);
    buyer->addWidget(caption(QStringLiteral("地区代码："), mm8, this), 0, 0);
    // The check code's 23 characters need the wider box.
    auto *codes = new QHBoxLayout;
    codes->addWidget(mm8, 2);
    codes->addWidget(caption(QStringLiteral("检验码："), jym, this));
    codes->addWidget(jym, 5);
    codes->addWidget(SpeedButton5);
    buyer->addLayout(codes, 0, 1, 1, 3);

    // Names for addUnitBlock: the caption, the object names of the lookup combo and its button,
    // the lookup name "购货单位", the number 350, six box names and six header columns listed in the
    // same order. The pointer list passed below receives the widgets that are made.
    static const PanelBoxes::UnitBlockNames buyerNames{
        "名  称：", "DBLookupComboBox1", "SpeedButton1", "购货单位", 350,
        {"ghmc", "ghsbh", "ghdzdh", "gdh2", "ghyxzh", "gzh2"},
        {"购货单位名称", "购货纳税人识别号", "购货单位地址", "购电话2", "购货单位银行", "购帐号2"}};
    // The block starts at row 1, under the area code and check code row, and the button row below
    // it is placed at row 5.
    PanelBoxes::addUnitBlock(buyer, 1, data.titledst, data.ghdst, buyerNames,
                             {&ghmc, &DBLookupComboBox1, &SpeedButton1, &ghsbh, &ghdzdh, &gdh2, &ghyxzh, &gzh2}, this);
    // gsbh2 stays bound to "购识别号2" while hidden, so its column is still part of the header row.
    gsbh2 = headerBox(data, QStringLiteral("gsbh2"), QStringLiteral("购识别号2"), this);
    gsbh2->hide();
    importbtn = PanelBoxes::button(QStringLiteral("importbtn"), QStringLiteral("导入货物"), this);
    SpeedButton8 = PanelBoxes::button(QStringLiteral("SpeedButton8"), QStringLiteral("增加"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importbtn);
    buttons->addWidget(SpeedButton8);
    buyer->addLayout(buttons, 5, 0, 1, 4);
    columns->addLayout(buyer, 5);

    // Invoice number, date and the paid flag.
    auto *invoice = new QGridLayout;
    invoice->setVerticalSpacing(2);
    fpno1 = headerBox(data, QStringLiteral("fpno1"), QStringLiteral("发票号码"), this);
    invoice->addWidget(caption(QStringLiteral("发票号："), fpno1, this), 0, 0);
    invoice->addWidget(fpno1, 0, 1);
    kpdate = headerBox(data, QStringLiteral("kpdate"), QStringLiteral("中文日期"), this);
    // kp is not bound to a column. It starts at today's date, and a changed date reaches the
    // header only through kpChange, while kpdate shows the stored "中文日期" column.
    kp = new QDateEdit(QDate::currentDate(), this);
    kp->setObjectName(QStringLiteral("kp"));
    kp->setCalendarPopup(true);
    kp->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    invoice->addWidget(caption(QStringLiteral("开票日期："), kpdate, this), 1, 0);
    invoice->addWidget(kpdate, 1, 1);
    invoice->addWidget(kp, 2, 1);
    chk = new DbCheckBox(QStringLiteral("收款"), this);
    chk->setObjectName(QStringLiteral("chk"));
    chk->bind(&data.titledst, QStringLiteral("是否收款"));
    invoice->addWidget(chk, 3, 1);
    // cid is bound but hidden; the header keeps its id through this box.
    cid = headerBox(data, QStringLiteral("cid"), QStringLiteral("cid"), this);
    cid->hide();
    invoice->setRowStretch(4, 1);
    columns->addLayout(invoice, 2);

    // The cipher area: four lines with their code pictures, three short boxes,
    // the kind of area and the printed size of the pictures.
    auto *cipher = new QGridLayout;
    cipher->setVerticalSpacing(1);
    cipher->setHorizontalSpacing(3);
    // mm1 to mm4 fill rows 0 to 3, with the caption in column 0 and the box in column 1. mm5 to
    // mm7 fill rows 0 to 2 in columns 3 and 4. For example, i = 5 (mm6) lands at row 1, column 3
    // for its caption and column 4 for its box. Row 3 of columns 3 and 4 is left for edx.
    for (int i = 0; i < 7; ++i) {
        const QString number = QString::number(i + 1);
        mm[i] = headerBox(data, QStringLiteral("mm") + number, QStringLiteral("密码") + number, this);
        const int row = i < 4 ? i : i - 4;
        const int column = i < 4 ? 0 : 3;
        cipher->addWidget(caption(number, mm[i], this), row, column);
        cipher->addWidget(mm[i], row, column + 1);
    }
    // mm[7] points at the same box as mm8, so all eight cipher boxes can be reached through mm
    // even though mm8 sits beside the check code.
    mm[7] = mm8;
    // The four pictures go in column 2, beside mm1 to mm4, and are bound to the columns "码1" to
    // "码4".
    for (int i = 0; i < 4; ++i) {
        Image[i] = new DbImage(this);
        Image[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        Image[i]->bind(&data.titledst, QStringLiteral("码%1").arg(i + 1));
        Image[i]->setFixedSize(24, 24);
        cipher->addWidget(Image[i], i, 2);
    }
    mmxz = new QGroupBox(QStringLiteral("密码"), this);
    mmxz->setObjectName(QStringLiteral("mmxz"));
    mmxzItems = new QButtonGroup(mmxz);
    auto *kinds = new QHBoxLayout(mmxz);
    kinds->setContentsMargins(4, 0, 4, 0);
    kinds->setSpacing(4);
    // The id of each radio button is its index in cipherKinds(), so checkedId() can be used
    // directly as an index into that list.
    for (int i = 0; i < cipherKinds().size(); ++i) {
        auto *item = new QRadioButton(cipherKinds()[i], mmxz);
        mmxzItems->addButton(item, i);
        kinds->addWidget(item);
    }
    // Before any header is shown the group stands on "112位".
    mmxzItems->button(2)->setChecked(true);
    cipher->addWidget(mmxz, 4, 0, 1, 5);
    edx = headerBox(data, QStringLiteral("edx"), QStringLiteral("大小"), this);
    edxLabel = caption(QStringLiteral("大小："), edx, this);
    cipher->addWidget(edxLabel, 3, 3);
    cipher->addWidget(edx, 3, 4);
    cipher->setColumnStretch(1, 4);
    cipher->setColumnStretch(4, 1);
    columns->addLayout(cipher, 5);
    // The pictures, the size box and its caption start hidden. Only kPictureCipherKind shows them.
    showPictures(false);

    // With this filter installed, focus arriving at the date editor runs kpEnter.
    kp->installEventFilter(this);
    connect(kp, &QDateEdit::dateChanged, this, &InvoiceHeaderPanel::kpChange);
    // textEdited fires only for typing, not when the bound box loads a stored value, so moving
    // between headers does not write "密码7".
    connect(fpno1, &QLineEdit::textEdited, this, &InvoiceHeaderPanel::fpno1Change);
    connect(DBLookupComboBox1, &DbLookupComboBox::picked, this, &InvoiceHeaderPanel::DBLookupComboBox1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &InvoiceHeaderPanel::buyerRegisterRequested);
    connect(SpeedButton5, &QPushButton::clicked, this, &InvoiceHeaderPanel::SpeedButton5Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &InvoiceHeaderPanel::lineMenuRequested);
    connect(importbtn, &QPushButton::clicked, this, &InvoiceHeaderPanel::lineImportRequested);
    // Switching kinds fires idToggled twice, once for the old button unchecked and once for the
    // new one checked. Reacting only to checked runs mmxzClick once per switch.
    connect(mmxzItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            mmxzClick();
    });
}

bool InvoiceHeaderPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == kp && event->type() == QEvent::FocusIn)
        kpEnter();
    // The filter never consumes an event, so the date editor still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void InvoiceHeaderPanel::kpEnter()
{
    guarded([this] { m_data.titleqry.edit(); });
}

void InvoiceHeaderPanel::kpChange(const QDate &date)
{
    guarded([&] { setInvoiceDate(m_data.titleqry, date); });
}

void InvoiceHeaderPanel::fpno1Change(const QString &text)
{
    // The typed number is also the seventh cipher line; it is saved with the header.
    guarded([&] { m_data.titleqry.setValue(QStringLiteral("密码7"), text.isEmpty() ? QVariant() : QVariant(text)); });
}

void InvoiceHeaderPanel::DBLookupComboBox1Click()
{
    guarded([this] { copyUnit(m_data.titleqry, m_data.ghqry, InvoiceParty::Buyer); });
}

int InvoiceHeaderPanel::shownKind() const
{
    return mmxzItems->checkedId();
}

void InvoiceHeaderPanel::mmxzClick()
{
    // The pictures are shown or hidden before the guarded write, so their visibility follows the
    // chosen kind even when the write fails.
    const int kind = shownKind();
    showPictures(kind == kPictureCipherKind);
    guarded([&] {
        m_data.titleqry.edit();
        // With no button checked, kind is -1, and value() then returns an empty string.
        m_data.titleqry.setValue(QStringLiteral("位数"), cipherKinds().value(kind));
    });
}

void InvoiceHeaderPanel::followStoredKind()
{
    // A stored value that is none of the kinds (a negative index) leaves the group as it is, and
    // so does a kind that is already shown.
    const int kind = cipherKindIndex(m_data.titleqry.value(QStringLiteral("位数")));
    if (kind < 0 || kind == shownKind())
        return;
    {
        // The blocker keeps setChecked from reaching mmxzClick through idToggled; mmxzClick is
        // then called once below. It also puts the header into edit and writes the same kind back.
        const QSignalBlocker quiet(mmxzItems);
        mmxzItems->button(kind)->setChecked(true);
    }
    mmxzClick();
}

void InvoiceHeaderPanel::showPictures(bool shown)
{
    // The size box and its caption follow the pictures, so they appear only with the picture kind.
    for (DbImage *image : Image)
        image->setVisible(shown);
    edxLabel->setVisible(shown);
    edx->setVisible(shown);
}

void InvoiceHeaderPanel::SpeedButton5Click()
{
    guarded([this] {
        // The header is put into edit before the new check code is written into "检验码", which the
        // jym box shows.
        m_data.titleqry.edit();
        m_data.titleqry.setValue(QStringLiteral("检验码"), newCheckCode());
    });
}

} // namespace vexa
