#pragma once

#include "filloverrides.h"
#include "reportobject.h"

#include <QRectF>
#include <type_traits>

namespace vexa {

// One traits struct per object property the designer changes, for
// ChangeValue: how to read and write it, which part of a fill the
// operator's value takes over, the undo text and the id that lets
// consecutive changes of the same property merge.
//
// The operator edits what he sees, the fill on top of the template: a
// command is given the values the objects should show, and templateValue()
// turns such a value into what the template keeps.

// The kinds of object a property belongs to, as a mask.
constexpr int kindBit(ReportObject::Kind kind)
{
    return 1 << int(kind);
}
constexpr int kAnyKind = 0xf;
constexpr int kTextKind = kindBit(ReportObject::Kind::Text);
constexpr int kPictureKind = kindBit(ReportObject::Kind::Picture);
constexpr int kLineKinds = kindBit(ReportObject::Kind::Line) | kindBit(ReportObject::Kind::Frame);

template<auto Member, int Id, int Kinds = kAnyKind, int TakenFields = 0>
struct MemberProperty
{
    using Value = std::remove_cvref_t<decltype(std::declval<ReportObject &>().*Member)>;
    static constexpr int kId = Id;

    static bool belongsTo(ReportObject::Kind kind) { return Kinds & kindBit(kind); }

    static Value get(const ReportObject &o) { return o.*Member; }
    static void set(ReportObject &o, const Value &value) { o.*Member = value; }
    static Value templateValue(const Value &, const Value &, const Value &value) { return value; }
    static FillOverrides::Fields taken(const Value &, const Value &)
    {
        return FillOverrides::Fields::fromInt(TakenFields);
    }
};

// Position and size. Moving keeps the template's own size, so a size the
// fill sets still shows; a changed width or height replaces the fill's.
struct GeometryProperty
{
    using Value = QRectF;
    static constexpr int kId = 1;

    static QString undoText() { return QStringLiteral("修改位置和大小"); }
    static bool belongsTo(ReportObject::Kind) { return true; }
    static Value get(const ReportObject &o) { return o.rect; }
    static void set(ReportObject &o, const Value &value) { o.rect = value; }
    static Value templateValue(const Value &own, const Value &shown, const Value &value)
    {
        const double width = value.width() != shown.width() ? value.width() : own.width();
        const double height = value.height() != shown.height() ? value.height() : own.height();
        return QRectF(value.topLeft(), QSizeF(width, height));
    }
    static FillOverrides::Fields taken(const Value &shown, const Value &value)
    {
        FillOverrides::Fields fields;
        fields.setFlag(FillOverrides::Field::Width, value.width() != shown.width());
        fields.setFlag(FillOverrides::Field::Height, value.height() != shown.height());
        return fields;
    }
};

constexpr int kTakesText = int(FillOverrides::Field::Text);
constexpr int kTakesPicture = int(FillOverrides::Field::Picture);
constexpr int kTakesVisible = int(FillOverrides::Field::Visible);

struct NameProperty : MemberProperty<&ReportObject::name, 2>
{
    static QString undoText() { return QStringLiteral("修改名称"); }
};
struct TextProperty : MemberProperty<&ReportObject::text, 3, kTextKind, kTakesText>
{
    static QString undoText() { return QStringLiteral("修改文本"); }
};
struct FontProperty : MemberProperty<&ReportObject::font, 4, kTextKind>
{
    static QString undoText() { return QStringLiteral("修改字体"); }
};
struct ColorProperty : MemberProperty<&ReportObject::color, 5, kTextKind | kLineKinds>
{
    static QString undoText() { return QStringLiteral("修改颜色"); }
};
struct HAlignProperty : MemberProperty<&ReportObject::hAlign, 6, kTextKind>
{
    static QString undoText() { return QStringLiteral("修改水平对齐"); }
};
struct VAlignProperty : MemberProperty<&ReportObject::vAlign, 7, kTextKind>
{
    static QString undoText() { return QStringLiteral("修改垂直对齐"); }
};
struct WordWrapProperty : MemberProperty<&ReportObject::wordWrap, 8, kTextKind>
{
    static QString undoText() { return QStringLiteral("修改自动换行"); }
};
struct VisibleProperty : MemberProperty<&ReportObject::visible, 9, kAnyKind, kTakesVisible>
{
    static QString undoText() { return QStringLiteral("修改可见"); }
};
struct PrintableProperty : MemberProperty<&ReportObject::printable, 10>
{
    static QString undoText() { return QStringLiteral("修改可打印"); }
};
struct PictureProperty : MemberProperty<&ReportObject::picture, 11, kPictureKind, kTakesPicture>
{
    static QString undoText() { return QStringLiteral("修改图片"); }
};
struct StretchProperty : MemberProperty<&ReportObject::stretch, 12, kPictureKind>
{
    static QString undoText() { return QStringLiteral("修改拉伸"); }
};
struct KeepAspectProperty : MemberProperty<&ReportObject::keepAspect, 13, kPictureKind>
{
    static QString undoText() { return QStringLiteral("修改保持比例"); }
};
struct LineWidthProperty : MemberProperty<&ReportObject::lineWidth, 14, kLineKinds>
{
    static QString undoText() { return QStringLiteral("修改线宽"); }
};

} // namespace vexa
