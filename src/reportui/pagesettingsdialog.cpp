/*
 * Edits copies of a template's page setup and print offsets in two groups: paper, orientation,
 * margins and printer; and an offset per printer or for all printers. The page fields live only in
 * the widgets until pageSetup() rebuilds a PageSetup from them over the copy taken here. The
 * offsets are instead written into m_offsets as the spin boxes change, through keepOffset, while
 * loadOffset refills the boxes when another printer is chosen. The caller reads both after an
 * accepted exec(); a cancelled dialog changes nothing outside it, since only copies are edited.
 */
#include "pagesettingsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vexa {

namespace {

QDoubleSpinBox *millimetres(double min, double max, double value)
{
    // The range is set before the value so a value like 297 is not first clamped to the spin box's
    // default maximum of 99.99.
    auto *box = new QDoubleSpinBox;
    box->setRange(min, max);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" 毫米"));
    box->setValue(value);
    return box;
}

QString paperLabel(QPageSize::PageSizeId id)
{
    const QSizeF mm = QPageSize(id).size(QPageSize::Millimeter);
    // For example A4 shows its name with 210 × 297.
    return QStringLiteral("%1（%2 × %3 毫米）").arg(QPageSize::name(id)).arg(mm.width()).arg(mm.height());
}

} // namespace

PageSettingsDialog::PageSettingsDialog(const PageSetup &page, const PrintOffsets &offsets, QWidget *parent)
    : QDialog(parent), m_page(page), m_offsets(offsets)
{
    setWindowTitle(QStringLiteral("页面设置"));
    auto *layout = new QVBoxLayout(this);
    m_paperGroup = paperGroup();
    layout->addWidget(m_paperGroup);
    layout->addWidget(offsetGroup());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Matches the size boxes to the initial paper; the connection made in paperGroup fires only on
    // later changes.
    showPaper();
}

QWidget *PageSettingsDialog::paperGroup()
{
    auto *group = new QGroupBox(QStringLiteral("纸张"));
    auto *form = new QFormLayout(group);

    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("paper"));
    QList<QPageSize::PageSizeId> papers{QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4,
                                        QPageSize::B5, QPageSize::Letter, QPageSize::Legal};
    // A template paper outside the standard list gets its own entry so findData finds it; Custom
    // is left out here because it is appended last in every case.
    if (m_page.paper != QPageSize::Custom && !papers.contains(m_page.paper))
        papers.append(m_page.paper);
    for (QPageSize::PageSizeId id : std::as_const(papers))
        m_paper->addItem(paperLabel(id), int(id));
    m_paper->addItem(QStringLiteral("自定义"), int(QPageSize::Custom));
    // Every value m_page.paper can hold now has an entry, so one is always selected.
    m_paper->setCurrentIndex(m_paper->findData(int(m_page.paper)));
    form->addRow(QStringLiteral("纸张大小："), m_paper);

    // The boxes start at the size m_page.pageSize() reports; for a standard paper showPage then
    // writes that paper's own size into them.
    const QSizeF custom = m_page.pageSize().size(QPageSize::Millimeter);
    m_width = millimetres(10, 2000, custom.width());
    m_height = millimetres(10, 2000, custom.height());
    form->addRow(QStringLiteral("宽度："), m_width);
    form->addRow(QStringLiteral("高度："), m_height);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSettingsDialog::showPaper);

    m_orientation = new QComboBox;
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_orientation->addItem(QStringLiteral("纵向"), int(QPageLayout::Portrait));
    m_orientation->addItem(QStringLiteral("横向"), int(QPageLayout::Landscape));
    m_orientation->setCurrentIndex(m_orientation->findData(int(m_page.orientation)));
    form->addRow(QStringLiteral("方向："), m_orientation);

    const QMarginsF &margins = m_page.marginsMm;
    // The order left, top, right, bottom must match the QMarginsF constructor in pageSetup(),
    // which reads m_margins by index.
    const std::pair<const char *, double> sides[] = {{"左边距：", margins.left()}, {"上边距：", margins.top()},
                                                     {"右边距：", margins.right()}, {"下边距：", margins.bottom()}};
    for (const auto &[label, value] : sides) {
        m_margins.append(millimetres(0, 200, value));
        // The labels are UTF-8 bytes in plain char literals, hence fromUtf8.
        form->addRow(QString::fromUtf8(label), m_margins.back());
    }

    m_printer = new QComboBox;
    // Empty data stands for the system default printer, matching an empty printerName.
    m_printer->addItem(QStringLiteral("系统默认打印机"), QString());
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        m_printer->addItem(name, name);
    // A saved printer not installed here gets an extra entry, labelled as not installed, so
    // accepting the dialog keeps it rather than switching printers.
    if (!m_page.printerName.isEmpty() && m_printer->findData(m_page.printerName) < 0)
        m_printer->addItem(QStringLiteral("%1（未安装）").arg(m_page.printerName), m_page.printerName);
    // An empty name matches the first entry and any other name has its own, so this always selects
    // a row.
    m_printer->setCurrentIndex(m_printer->findData(m_page.printerName));
    form->addRow(QStringLiteral("打印机："), m_printer);
    return group;
}

QWidget *PageSettingsDialog::offsetGroup()
{
    auto *group = new QGroupBox(QStringLiteral("打印偏移"));
    auto *form = new QFormLayout(group);
    m_offsetPrinter = new QComboBox;
    m_offsetPrinter->setObjectName(QStringLiteral("offsetPrinter"));
    m_offsetPrinter->addItem(QStringLiteral("所有打印机（默认）"), QString());
    // Printers that have a stored offset but are not installed still get an entry, so their offset
    // can be seen and changed.
    QStringList names = QPrinterInfo::availablePrinterNames();
    for (const QString &name : m_offsets.printerOffsets().keys()) {
        if (!names.contains(name))
            names.append(name);
    }
    for (const QString &name : std::as_const(names))
        m_offsetPrinter->addItem(name, name);
    form->addRow(QStringLiteral("打印机："), m_offsetPrinter);
    // Start at zero; loadOffset fills in the real value below.
    m_offsetX = millimetres(-100, 100, 0);
    m_offsetX->setObjectName(QStringLiteral("offsetX"));
    m_offsetX->setSingleStep(0.1);
    m_offsetY = millimetres(-100, 100, 0);
    m_offsetY->setObjectName(QStringLiteral("offsetY"));
    m_offsetY->setSingleStep(0.1);
    form->addRow(QStringLiteral("水平偏移："), m_offsetX);
    form->addRow(QStringLiteral("垂直偏移："), m_offsetY);
    auto *hint = new QLabel(QStringLiteral("正数向右、向下移动，负数向左、向上移动；只在纸张上打印时生效。"));
    hint->setWordWrap(true);
    form->addRow(hint);
    // Runs before the connections are made, so showing the first values cannot call keepOffset.
    loadOffset();
    connect(m_offsetPrinter, &QComboBox::currentIndexChanged, this, &PageSettingsDialog::loadOffset);
    connect(m_offsetX, &QDoubleSpinBox::valueChanged, this, &PageSettingsDialog::keepOffset);
    connect(m_offsetY, &QDoubleSpinBox::valueChanged, this, &PageSettingsDialog::keepOffset);
    return group;
}

void PageSettingsDialog::showPaper()
{
    // Only Custom allows editing width and height; choosing Custom after a standard paper starts
    // from that paper's size, since the boxes are not reset.
    const bool custom = m_paper->currentData().toInt() == QPageSize::Custom;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    if (!custom) {
        const QSizeF mm = QPageSize(QPageSize::PageSizeId(m_paper->currentData().toInt())).size(QPageSize::Millimeter);
        m_width->setValue(mm.width());
        m_height->setValue(mm.height());
    }
}

void PageSettingsDialog::loadOffset()
{
    // Remembers which printer the boxes belong to, so keepOffset writes there.
    m_shownOffsetPrinter = m_offsetPrinter->currentData().toString();
    // Without blocking, setting X would call keepOffset with the new X and the previous printer's
    // Y, storing a mixed offset for this printer or removing it.
    const QSignalBlocker blockX(m_offsetX);
    const QSignalBlocker blockY(m_offsetY);
    const QPointF offset = m_shownOffsetPrinter.isEmpty() ? m_offsets.defaultOffset()
                                                          : m_offsets.offsetFor(m_shownOffsetPrinter);
    m_offsetX->setValue(offset.x());
    m_offsetY->setValue(offset.y());
}

void PageSettingsDialog::keepOffset()
{
    const QPointF offset(m_offsetX->value(), m_offsetY->value());
    // An empty name edits the offset for all printers; printers with their own offset keep it.
    if (m_shownOffsetPrinter.isEmpty()) {
        m_offsets.setDefaultOffset(offset);
    } else if (offset == m_offsets.defaultOffset()) {
        // A printer with the default offset follows later changes of the default.
        m_offsets.removeOffset(m_shownOffsetPrinter);
    } else {
        m_offsets.setOffset(m_shownOffsetPrinter, offset);
    }
}

void PageSettingsDialog::showOffsetFor(const QString &printerName)
{
    int row = m_offsetPrinter->findData(printerName);
    // A name in neither list is appended so it can be chosen; the empty name matches the first
    // row.
    if (row < 0) {
        m_offsetPrinter->addItem(printerName, printerName);
        row = m_offsetPrinter->count() - 1;
    }
    // Changing the row reloads the boxes through loadOffset; if the row is already current they
    // already show its offset.
    m_offsetPrinter->setCurrentIndex(row);
    m_offsetX->setFocus();
    m_offsetX->selectAll();
}

void PageSettingsDialog::setPaperEditable(bool editable)
{
    // Disables the whole paper group, printer choice included.
    m_paperGroup->setEnabled(editable);
}

PageSetup PageSettingsDialog::pageSetup() const
{
    // Starting from m_page keeps fields the dialog does not show.
    PageSetup page = m_page;
    page.paper = QPageSize::PageSizeId(m_paper->currentData().toInt());
    // The custom size is cleared for standard papers so only Custom carries one.
    page.customSizeMm = page.paper == QPageSize::Custom ? QSizeF(m_width->value(), m_height->value()) : QSizeF();
    page.orientation = QPageLayout::Orientation(m_orientation->currentData().toInt());
    page.marginsMm = QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(),
                               m_margins[3]->value());
    page.printerName = m_printer->currentData().toString();
    return page;
}

PrintOffsets PageSettingsDialog::printOffsets() const
{
    return m_offsets;
}

} // namespace vexa
