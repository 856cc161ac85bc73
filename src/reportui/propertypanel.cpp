/*
 * Builds the designer's property panel as a scroll area of form groups bound to one
 * DesignDocument, and keeps it in step with that document in both directions. Each editor writes
 * through the document's change or modify calls to the whole selection; continuous editors (spin
 * boxes, text) change on every value, and endStep closes the document's merge run when the
 * operator finishes, so a drag of values becomes one undo step. The document's changed and
 * selectionChanged signals drive refresh, which fills the editors from the anchor object under
 * signal blockers so that showing a value never writes it back.
 */
#include "propertypanel.h"

#include "designdocument.h"
#include "errorguard.h"
#include "objectproperties.h"
#include "prompter.h"
#include "reportfonts.h"
#include "reportunits.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vexa {

namespace {

using Kind = ReportObject::Kind;
using ReportUnits::fromMm;
using ReportUnits::toMm;

// Report font sizes are in pixels at 96 dpi; the panel shows points.
constexpr double kPointsPerUnit = 72.0 / 96.0;

// Unknown enum values fall through the switch to an empty name.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text: return QStringLiteral("文本");
    case Kind::Picture: return QStringLiteral("图片");
    case Kind::Line: return QStringLiteral("直线");
    case Kind::Frame: return QStringLiteral("方框");
    }
    return {};
}

// Every number box here shows two decimals, which is what the 0.005 tolerance in showValue relies
// on.
QDoubleSpinBox *numberBox(double min, double max, const QString &suffix)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(min, max);
    box->setDecimals(2);
    box->setSuffix(suffix);
    // The value counts once the operator is done typing, not at every key.
    box->setKeyboardTracking(false);
    return box;
}

QPushButton *button(const QString &text)
{
    auto *b = new QPushButton(text);
    // Enter in a field of the panel must not press a button.
    b->setAutoDefault(false);
    return b;
}

// Skips values that would not change the two-decimal display, e.g. box 12.34 and document
// 12.3400001 differ by less than 0.005, so the box is left alone; the blocker keeps a real update
// from emitting valueChanged and writing back into the document.
void showValue(QDoubleSpinBox *box, double value)
{
    if (qAbs(box->value() - value) >= 0.005) {
        const QSignalBlocker block(box);
        box->setValue(value);
    }
}

void showValue(QCheckBox *box, bool checked)
{
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

// findData gives -1 for an unlisted value, which leaves the combo box with no current item.
void showValue(QComboBox *box, int data)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(box->findData(data));
}

// A 16 by 16 pixel icon filled with the colour, with a gray one-pixel border so white and
// transparent colours still show.
QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

// The group pointers are kept so refresh can hide whole groups by the anchor object's kind.
PropertyPanel::PropertyPanel(DesignDocument *document, QWidget *parent)
    : QScrollArea(parent), m_document(document)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(objectGroup());
    layout->addWidget(m_geometryGroup = geometryGroup());
    layout->addWidget(m_textGroup = textGroup());
    layout->addWidget(m_fontGroup = fontGroup());
    layout->addWidget(m_pictureGroup = pictureGroup());
    layout->addWidget(m_displayGroup = displayGroup());
    layout->addStretch();
    setWidget(content);
    setWidgetResizable(true);
    setMinimumWidth(content->sizeHint().width() + 24);

    // Both document signals lead to a full refresh, and the call at the end makes the panel match
    // the document before the first signal arrives.
    connect(document, &DesignDocument::changed, this, &PropertyPanel::refresh);
    connect(document, &DesignDocument::selectionChanged, this, &PropertyPanel::refresh);
    refresh();
}

QGroupBox *PropertyPanel::objectGroup()
{
    auto *group = new QGroupBox(QStringLiteral("对象"));
    auto *form = new QFormLayout(group);
    m_objects = new QComboBox;
    m_objects->setObjectName(QStringLiteral("objects"));
    form->addRow(QStringLiteral("选择："), m_objects);
    // activated fires only for the operator's choice, so the rebuild in refresh does not reselect;
    // the combo index equals the object index because refresh fills it in object order.
    connect(m_objects, &QComboBox::activated, this, [this](int index) { m_document->setSelection({index}); });
    m_kind = new QLabel;
    form->addRow(QStringLiteral("类型："), m_kind);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(QStringLiteral("名称："), m_name);
    // Renaming happens once editing finishes, only with an anchor object and only when the text
    // differs from its current name.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        const int anchor = m_document->anchor();
        if (anchor < 0 || m_name->text() == m_document->shown(anchor).name)
            return;
        // When guarded returns false the rename did not take, so the field goes back to the
        // object's name.
        if (!guarded([&] { m_document->rename(anchor, m_name->text()); }))
            m_name->setText(m_document->shown(anchor).name);
    });
    // Shown by refresh only when the displayed object differs from the object stored in the
    // report.
    m_fillNote = new QLabel(QStringLiteral("此对象显示着程序填入的内容；保存模板时不会写入这些内容。"));
    m_fillNote->setWordWrap(true);
    m_fillNote->setStyleSheet(QStringLiteral("color: #805000"));
    form->addRow(m_fillNote);
    return group;
}

QGroupBox *PropertyPanel::geometryGroup()
{
    auto *group = new QGroupBox(QStringLiteral("位置和大小（自页边距起）"));
    auto *form = new QFormLayout(group);
    const QString mm = QStringLiteral(" 毫米");
    using Set = std::function<void(QRectF &, double)>;
    // Each row gives object name, label, minimum and the setter for one rect edge; left and top
    // may go to -2000 mm, width and height stop at 0, and all stop at 2000 mm.
    const std::tuple<const char *, const char *, double, Set> fields[] = {
        {"left", "左：", -2000, [](QRectF &r, double v) { r.moveLeft(v); }},
        {"top", "上：", -2000, [](QRectF &r, double v) { r.moveTop(v); }},
        {"width", "宽：", 0, [](QRectF &r, double v) { r.setWidth(v); }},
        {"height", "高：", 0, [](QRectF &r, double v) { r.setHeight(v); }},
    };
    for (const auto &[name, label, min, set] : fields) {
        QDoubleSpinBox *box = numberBox(min, 2000, mm);
        box->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(label), box);
        // The setter is copied into the lambda because the local table is gone when the signal
        // later fires; value changes stay in the open merge run until editingFinished closes it.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, set = set](double v) { changeGeometry(set, v); });
        connect(box, &QDoubleSpinBox::editingFinished, this, &PropertyPanel::endStep);
        m_geometry.append(box);
    }
    return group;
}

QGroupBox *PropertyPanel::textGroup()
{
    auto *group = new QGroupBox(QStringLiteral("文本"));
    auto *form = new QFormLayout(group);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setFixedHeight(72);
    form->addRow(m_text);
    // Runs on every keystroke and does not call endStep itself.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        m_document->change<TextProperty>(m_document->selection(), m_text->toPlainText());
    });

    m_hAlign = new QComboBox;
    // The item data is the enum value as an int, which the activated handler casts back and
    // refresh looks up with findData.
    const std::pair<ReportObject::HAlign, const char *> hAligns[] = {
        {ReportObject::HAlign::Left, "左对齐"}, {ReportObject::HAlign::Center, "居中"},
        {ReportObject::HAlign::Right, "右对齐"}, {ReportObject::HAlign::Justify, "两端对齐"}};
    for (const auto &[align, label] : hAligns)
        m_hAlign->addItem(QString::fromUtf8(label), int(align));
    form->addRow(QStringLiteral("水平对齐："), m_hAlign);
    connect(m_hAlign, &QComboBox::activated, this, [this] {
        m_document->change<HAlignProperty>(m_document->selection(),
                                           ReportObject::HAlign(m_hAlign->currentData().toInt()));
        endStep();
    });

    m_vAlign = new QComboBox;
    const std::pair<ReportObject::VAlign, const char *> vAligns[] = {
        {ReportObject::VAlign::Top, "顶端"}, {ReportObject::VAlign::Center, "居中"},
        {ReportObject::VAlign::Bottom, "底端"}};
    for (const auto &[align, label] : vAligns)
        m_vAlign->addItem(QString::fromUtf8(label), int(align));
    form->addRow(QStringLiteral("垂直对齐："), m_vAlign);
    connect(m_vAlign, &QComboBox::activated, this, [this] {
        m_document->change<VAlignProperty>(m_document->selection(),
                                           ReportObject::VAlign(m_vAlign->currentData().toInt()));
        endStep();
    });

    m_wrap = checkBox<WordWrapProperty>(QStringLiteral("自动换行"));
    form->addRow(m_wrap);
    return group;
}

QGroupBox *PropertyPanel::fontGroup()
{
    auto *group = new QGroupBox(QStringLiteral("字体"));
    auto *form = new QFormLayout(group);
    m_family = new QComboBox;
    m_family->setObjectName(QStringLiteral("family"));
    m_family->setEditable(true);
    m_family->setInsertPolicy(QComboBox::NoInsert);
    // Common template families come first, then every installed family not already listed;
    // NoInsert keeps typed names out of the list.
    QStringList families{QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"),
                         QStringLiteral("仿宋"), QStringLiteral("Arial"), QStringLiteral("Courier New"),
                         QStringLiteral("Times New Roman")};
    for (const QString &family : QFontDatabase::families()) {
        if (!families.contains(family))
            families.append(family);
    }
    m_family->addItems(families);
    form->addRow(QStringLiteral("字体："), m_family);
    // Runs both for a picked list entry and for a typed name; blank text changes nothing but still
    // closes the merge run.
    auto setFamily = [this] {
        const QString family = m_family->currentText().trimmed();
        if (!family.isEmpty())
            changeFont([&family](ReportFont &f) { f.family = family; });
        endStep();
    };
    connect(m_family, &QComboBox::textActivated, this, setFamily);
    connect(m_family->lineEdit(), &QLineEdit::editingFinished, this, setFamily);

    // The box shows points and the font stores pixels: 12 pt becomes 12 / 0.75 = 16 px, and
    // refresh shows 16 px as 16 × 0.75 = 12 pt.
    m_size = numberBox(1, 300, QStringLiteral(" 磅"));
    m_size->setObjectName(QStringLiteral("size"));
    form->addRow(QStringLiteral("字号："), m_size);
    connect(m_size, &QDoubleSpinBox::valueChanged, this,
            [this](double points) { changeFont([points](ReportFont &f) { f.pixelSize = points / kPointsPerUnit; }); });
    connect(m_size, &QDoubleSpinBox::editingFinished, this, &PropertyPanel::endStep);

    auto *styles = new QHBoxLayout;
    m_bold = new QCheckBox(QStringLiteral("粗体"));
    m_italic = new QCheckBox(QStringLiteral("斜体"));
    m_underline = new QCheckBox(QStringLiteral("下划线"));
    const std::pair<QCheckBox *, bool ReportFont::*> flags[] = {
        {m_bold, &ReportFont::bold}, {m_italic, &ReportFont::italic}, {m_underline, &ReportFont::underline}};
    for (const auto &[box, member] : flags) {
        styles->addWidget(box);
        // The member pointer is copied into the lambda so one handler per box sets bold, italic or
        // underline; clicked, unlike toggled, fires only for the operator.
        connect(box, &QCheckBox::clicked, this, [this, member = member](bool on) {
            changeFont([&](ReportFont &f) { f.*member = on; });
            endStep();
        });
    }
    form->addRow(styles);
    QPushButton *more = button(QStringLiteral("字体..."));
    connect(more, &QPushButton::clicked, this, &PropertyPanel::chooseFont);
    form->addRow(more);
    return group;
}

QGroupBox *PropertyPanel::pictureGroup()
{
    auto *group = new QGroupBox(QStringLiteral("图片"));
    auto *form = new QFormLayout(group);
    auto *buttons = new QHBoxLayout;
    QPushButton *load = button(QStringLiteral("载入图片..."));
    connect(load, &QPushButton::clicked, this, &PropertyPanel::loadPicture);
    QPushButton *clear = button(QStringLiteral("清除图片"));
    // An empty ReportPicture removes the picture from every selected object as one step.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_document->change<PictureProperty>(m_document->selection(), ReportPicture());
        endStep();
    });
    buttons->addWidget(load);
    buttons->addWidget(clear);
    form->addRow(buttons);
    m_stretch = checkBox<StretchProperty>(QStringLiteral("拉伸到对象大小"));
    m_keepAspect = checkBox<KeepAspectProperty>(QStringLiteral("保持比例"));
    form->addRow(m_stretch);
    form->addRow(m_keepAspect);
    return group;
}

QGroupBox *PropertyPanel::displayGroup()
{
    auto *group = new QGroupBox(QStringLiteral("外观"));
    auto *form = new QFormLayout(group);
    // The button has no text of its own; refresh gives it the colour's swatch and name.
    m_color = button(QString());
    m_color->setObjectName(QStringLiteral("color"));
    connect(m_color, &QPushButton::clicked, this, &PropertyPanel::chooseColor);
    form->addRow(QStringLiteral("颜色："), m_color);
    m_lineWidth = numberBox(0, 20, QStringLiteral(" 毫米"));
    m_lineWidth->setSingleStep(0.1);
    form->addRow(QStringLiteral("线宽："), m_lineWidth);
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        m_document->change<LineWidthProperty>(m_document->selection(), fromMm(mm));
    });
    connect(m_lineWidth, &QDoubleSpinBox::editingFinished, this, &PropertyPanel::endStep);
    m_visible = checkBox<VisibleProperty>(QStringLiteral("可见"));
    m_printable = checkBox<PrintableProperty>(QStringLiteral("打印（不勾选时只在屏幕上显示）"));
    form->addRow(m_visible);
    form->addRow(m_printable);
    return group;
}

// The checked state goes to every selected object as its own undo step.
template<typename Property>
QCheckBox *PropertyPanel::checkBox(const QString &text)
{
    auto *box = new QCheckBox(text);
    connect(box, &QCheckBox::clicked, this, [this](bool on) {
        m_document->change<Property>(m_document->selection(), on);
        endStep();
    });
    return box;
}

// modify hands the lambda a copy of each object's rect, so moveLeft keeps the width and setWidth
// keeps the left edge; e.g. left 10 mm, width 50 mm, then left 20 mm gives 20 to 70 mm.
void PropertyPanel::changeGeometry(const std::function<void(QRectF &, double)> &set, double mm)
{
    m_document->modify<GeometryProperty>(m_document->selection(), [&](QRectF r) {
        set(r, fromMm(mm));
        return r;
    });
}

// Only the members the setter touches change, so a size change leaves each object's family and
// style flags as they were.
void PropertyPanel::changeFont(const std::function<void(ReportFont &)> &set)
{
    m_document->modify<FontProperty>(m_document->selection(), [&](ReportFont f) {
        set(f);
        return f;
    });
}

void PropertyPanel::endStep()
{
    m_document->closeMergeRun();
}

void PropertyPanel::chooseFont()
{
    const int anchor = m_document->anchor();
    if (anchor < 0)
        return;
    // The dialog starts from the anchor object's font, built at the report unit resolution.
    const ReportFont current = m_document->shown(anchor).font;
    QFont initial = ReportFonts::font(current, ReportUnits::kPerInch);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, this, QStringLiteral("字体"));
    if (!ok)
        return;
    // The dialog names the installed font a template family maps to; such a
    // choice keeps the template's own family name.
    const QString family = QFontInfo(initial).family() == chosen.family() ? current.family : chosen.family();
    changeFont([&](ReportFont &f) {
        f.family = family;
        f.pixelSize = chosen.pointSizeF() / kPointsPerUnit;
        f.bold = chosen.bold();
        f.italic = chosen.italic();
        f.underline = chosen.underline();
    });
    endStep();
}

void PropertyPanel::chooseColor()
{
    const int anchor = m_document->anchor();
    if (anchor < 0)
        return;
    const QColor color = QColorDialog::getColor(m_document->shown(anchor).color, this, QStringLiteral("颜色"));
    // The colour dialog returns an invalid colour when cancelled, and then nothing changes.
    if (!color.isValid())
        return;
    m_document->change<ColorProperty>(m_document->selection(), color);
    endStep();
}

void PropertyPanel::loadPicture()
{
    const auto path = Prompter::instance().openFileName(
        QStringLiteral("载入图片"), QStringLiteral("图片文件 (*.png *.jpg *.jpeg *.bmp *.gif);;所有文件 (*)"), QString());
    // An empty result means the operator cancelled the file dialog.
    if (!path)
        return;
    // If loading or the change throws, endStep is not reached and guarded deals with the failure.
    guarded([&] {
        m_document->change<PictureProperty>(m_document->selection(), ReportPicture::fromFile(*path));
        endStep();
    });
}

void PropertyPanel::refresh()
{
    const int anchor = m_document->anchor();
    {
        // Blocked so that clearing and refilling the list does not emit signals back into the
        // panel.
        const QSignalBlocker block(m_objects);
        m_objects->clear();
        for (int i = 0; i < m_document->objectCount(); ++i) {
            const ReportObject &o = m_document->report().objects()[i];
            const QString name = o.name.isEmpty() ? QStringLiteral("（未命名）") : o.name;
            m_objects->addItem(QStringLiteral("%1（%2）").arg(name, kindName(o.kind)));
        }
        // An anchor of -1 leaves the combo box with no current item.
        m_objects->setCurrentIndex(anchor);
    }
    const bool any = anchor >= 0;
    // Only a single selected object can be renamed.
    m_name->setEnabled(m_document->selection().size() == 1);
    for (QGroupBox *group : {m_geometryGroup, m_textGroup, m_fontGroup, m_pictureGroup, m_displayGroup})
        group->setVisible(any);
    if (!any) {
        m_kind->setText(QStringLiteral("未选择对象"));
        m_name->clear();
        m_fillNote->hide();
        return;
    }

    // The anchor object as shown, which may hold filled-in content, is what every editor displays.
    const ReportObject o = m_document->shown(anchor);
    const int count = int(m_document->selection().size());
    m_kind->setText(count > 1 ? QStringLiteral("%1（共选中 %2 个对象）").arg(kindName(o.kind)).arg(count)
                              : kindName(o.kind));
    // Set only on a difference, so a name the operator is typing is not overwritten by an
    // unrelated refresh.
    if (m_name->text() != o.name)
        m_name->setText(o.name);
    m_fillNote->setVisible(!(o == m_document->report().objects()[anchor]));

    showValue(m_geometry[0], toMm(o.rect.left()));
    showValue(m_geometry[1], toMm(o.rect.top()));
    showValue(m_geometry[2], toMm(o.rect.width()));
    showValue(m_geometry[3], toMm(o.rect.height()));

    const bool text = o.kind == Kind::Text;
    m_textGroup->setVisible(text);
    m_fontGroup->setVisible(text);
    m_pictureGroup->setVisible(o.kind == Kind::Picture);
    if (text) {
        // Only a real difference replaces the text, which would otherwise reset the cursor while
        // typing; blocked so textChanged does not write it back.
        if (m_text->toPlainText() != o.text) {
            const QSignalBlocker block(m_text);
            m_text->setPlainText(o.text);
        }
        showValue(m_hAlign, int(o.hAlign));
        showValue(m_vAlign, int(o.vAlign));
        showValue(m_wrap, o.wordWrap);
        // The family is left alone while its field has focus, so the operator's typing is not
        // replaced.
        if (m_family->currentText() != o.font.family && !m_family->lineEdit()->hasFocus()) {
            const QSignalBlocker block(m_family);
            m_family->setCurrentText(o.font.family);
        }
        showValue(m_size, o.font.pixelSize * kPointsPerUnit);
        showValue(m_bold, o.font.bold);
        showValue(m_italic, o.font.italic);
        showValue(m_underline, o.font.underline);
    }
    if (o.kind == Kind::Picture) {
        showValue(m_stretch, o.stretch);
        showValue(m_keepAspect, o.keepAspect);
        // Keep aspect only matters while the picture is stretched.
        m_keepAspect->setEnabled(o.stretch);
    }

    // displayGroup built this group on a QFormLayout, so the cast holds.
    auto *form = static_cast<QFormLayout *>(m_displayGroup->layout());
    // Pictures have no colour row, and only lines and frames have a line width row.
    form->setRowVisible(m_color, o.kind != Kind::Picture);
    form->setRowVisible(m_lineWidth, o.kind == Kind::Line || o.kind == Kind::Frame);
    m_color->setIcon(swatch(o.color));
    m_color->setText(o.color.name());
    showValue(m_lineWidth, toMm(o.lineWidth));
    showValue(m_visible, o.visible);
    showValue(m_printable, o.printable);
}

} // namespace vexa
