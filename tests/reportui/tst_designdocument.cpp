// The designer's document without a window: every operation is one undo
// step, drags and held keys merge, undo returns to the loaded template, and
// the fill a program wrote never reaches the saved template.
#include "designdocument.h"
#include "designsnapper.h"
#include "error.h"
#include "imageexporter.h"
#include "objectproperties.h"
#include "reporttestsupport.h"
#include "reportunits.h"
#include "templatefile.h"

#include <QDir>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace vexa;

namespace {

using Kind = ReportObject::Kind;

// Builds a bare object of any kind with only its kind, name and rectangle set, leaving every other
// field at its default.
ReportObject shape(Kind kind, const QString &name, const QRectF &rect)
{
    ReportObject o;
    o.kind = kind;
    o.name = name;
    o.rect = rect;
    return o;
}

// A small form: three texts, a line and a picture, as a loaded template.
Report form()
{
    // Indices used throughout the tests: 0 fpno, 1 kprq, 2 H1, 3 the line "rule", 4 the picture
    // em1; only kprq has template text of its own.
    Report report = test::reportWith({test::textObject(QStringLiteral("fpno"), QRectF(100, 50, 120, 19), QString()),
                                      test::textObject(QStringLiteral("kprq"), QRectF(300, 80, 80, 19), QStringLiteral("日期")),
                                      test::textObject(QStringLiteral("H1"), QRectF(40, 200, 60, 15), QString()),
                                      shape(Kind::Line, QStringLiteral("rule"), QRectF(10, 300, 400, 0)),
                                      shape(Kind::Picture, QStringLiteral("em1"), QRectF(500, 120, 72, 19))});
    // Margins belong to the page setup that compareTemplates checks, so undo tests also prove the
    // page settings come back.
    report.pageSetup().marginsMm = QMarginsF(10, 10, 0, 0);
    return report;
}

// The same form filled the way a print command fills it.
Report filledForm()
{
    // The fill names "FPNO" and "h1" differ in case from the template's "fpno" and "H1", yet later
    // tests see "01234567" on object 0, so fill entries reach objects regardless of case.
    Report report = form();
    report.setText(QStringLiteral("FPNO"), QStringLiteral("01234567"));
    report.setText(QStringLiteral("h1"), QStringLiteral("办公用品"));
    report.setVisible(QStringLiteral("em1"), false);
    // em1's template width is 72; the fill widens it to 90 and hides it, so tests can tell filled
    // values from template values.
    report.setWidth(QStringLiteral("em1"), 90);
    QImage code(4, 4, QImage::Format_RGB32);
    code.fill(Qt::black);
    report.setPicture(QStringLiteral("em1"), ReportPicture::fromImage(code));
    return report;
}

// The template part only: what a file written now would hold.
Report templateOf(Report report)
{
    // Clearing the fill leaves objects, page setup and print offsets, exactly the parts
    // compareTemplates compares.
    report.fill().clear();
    return report;
}

// Compares the template side only, object by object in order, naming the failing object in the
// message; the fill is never compared here.
void compareTemplates(const Report &actual, const Report &expected)
{
    QCOMPARE(actual.objects().size(), expected.objects().size());
    for (qsizetype i = 0; i < actual.objects().size(); ++i)
        QVERIFY2(actual.objects()[i] == expected.objects()[i], qPrintable(actual.objects()[i].name));
    QVERIFY(actual.pageSetup() == expected.pageSetup());
    QVERIFY(actual.printOffsets() == expected.printOffsets());
}

} // namespace

// Each slot ending in _data supplies the rows that QTest runs through the slot of the same name
// without the suffix.
class DesignDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragIsOneStep();
    void heldKeyIsOneStepEachPressAnother();
    void resize_data();
    void resize();
    void align_data();
    void align();
    void fontChangesTextsOnly();
    void addAndDelete();
    void pasteGivesUniqueNamesAndMovesOff();
    void rename_data();
    void rename();
    void undoAllReturnsToLoadedState();
    void editsTakeOverOnlyWhatTheyChange();
    void leavingAnEditorUnchangedCopiesNoFill();
    void saveWritesTemplateWithoutFill();
    void savedTemplateRendersTheSameThroughTheCli();
    void snapper_data();
    void snapper();
};

void DesignDocumentTest::dragIsOneStep()
{
    Report report = form();
    DesignDocument document(report);
    const QRectF start = report.objects()[0].rect;
    const QRectF other = report.objects()[1].rect;
    // Closing the run first makes the thirty calls below start one fresh merge run rather than
    // join an earlier one.
    document.closeMergeRun();
    for (int x = 1; x <= 30; ++x)
        document.setGeometry({0, 1}, {start.translated(x, x / 2), other.translated(x, 0)}, QStringLiteral("移动"));
    document.closeMergeRun();
    QCOMPARE(document.undoStack()->count(), 1);
    // At x = 30 the integer division x / 2 gives 15, so the last call placed object 0 at start
    // moved by (30, 15).
    QCOMPARE(report.objects()[0].rect, start.translated(30, 15));
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("移动"));

    document.undoStack()->undo();
    QCOMPARE(report.objects()[0].rect, start);
    // Undoing the single merged step reaches the clean state again, so the document no longer
    // counts as modified.
    QVERIFY(!document.isModified());

    // A drag that ends where it began leaves no step behind.
    document.undoStack()->redo();
    // Redo reapplies the drag and the run is closed, so the next two calls form a new run of their
    // own.
    document.closeMergeRun();
    const QRectF moved = report.objects()[0].rect;
    document.setGeometry({0}, {moved.translated(20, 0)}, QStringLiteral("移动"));
    document.setGeometry({0}, {moved}, QStringLiteral("移动"));
    // The run moved right by 20 and straight back; a run that ends where it began adds nothing,
    // leaving only the first drag's step.
    QCOMPARE(document.undoStack()->count(), 1);
}

void DesignDocumentTest::heldKeyIsOneStepEachPressAnother()
{
    Report report = form();
    DesignDocument document(report);
    document.setSelection({2, 0});
    for (int i = 0; i < 3; ++i)
        document.moveBy(document.selection(), QPointF(0, 10));
    document.closeMergeRun();
    // After the run is closed this press is a step of its own, taking objects 2 and 0 one unit
    // left to (39, 230) and (99, 80).
    document.moveBy(document.selection(), QPointF(-1, 0));
    QCOMPARE(document.undoStack()->count(), 2);
    QCOMPARE(report.objects()[2].rect.topLeft(), QPointF(39, 230));
    QCOMPARE(report.objects()[0].rect.topLeft(), QPointF(99, 80));
    document.undoStack()->undo();
    QCOMPARE(report.objects()[2].rect.topLeft(), QPointF(40, 230));
    document.undoStack()->undo();
    QCOMPARE(report.objects()[2].rect.topLeft(), QPointF(40, 200));
}

void DesignDocumentTest::resize_data()
{
    QTest::addColumn<QSizeF>("delta");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("grow") << QSizeF(10, 1) << QSizeF(130, 20);
    QTest::newRow("shrink") << QSizeF(-20, -9) << QSizeF(100, 10);
    // 120 - 500 and 19 - 50 are both negative, and the size stops at zero instead.
    QTest::newRow("never below zero") << QSizeF(-500, -50) << QSizeF(0, 0);
}

void DesignDocumentTest::resize()
{
    QFETCH(QSizeF, delta);
    QFETCH(QSizeF, size);
    Report report = form();
    DesignDocument document(report);
    document.resizeBy({0}, delta);
    // Resizing keeps the top-left corner at (100, 50) and changes only the size, e.g. 120 + 10 by
    // 19 + 1 gives 130 by 20.
    QCOMPARE(report.objects()[0].rect, QRectF(QPointF(100, 50), size));
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("调整大小"));
    document.undoStack()->undo();
    QCOMPARE(report.objects()[0].rect, QRectF(100, 50, 120, 19));
}

void DesignDocumentTest::align_data()
{
    QTest::addColumn<DesignDocument::Alignment>("alignment");
    QTest::addColumn<QRectF>("fpno");
    QTest::addColumn<QRectF>("h1");
    // kprq (300, 80, 80 x 19) is selected first, so the others follow it.
    using A = DesignDocument::Alignment;
    QTest::newRow("left") << A::Left << QRectF(300, 50, 120, 19) << QRectF(300, 200, 60, 15);
    // Right edges meet kprq's at 300 + 80 = 380, so fpno (width 120) moves to x 260 and H1 (width
    // 60) to x 320.
    QTest::newRow("right") << A::Right << QRectF(260, 50, 120, 19) << QRectF(320, 200, 60, 15);
    QTest::newRow("top") << A::Top << QRectF(100, 80, 120, 19) << QRectF(40, 80, 60, 15);
    // Bottom edges meet kprq's at 80 + 19 = 99, so fpno (height 19) moves to y 80 and H1 (height
    // 15) to y 84.
    QTest::newRow("bottom") << A::Bottom << QRectF(100, 80, 120, 19) << QRectF(40, 84, 60, 15);
    QTest::newRow("same width") << A::SameWidth << QRectF(100, 50, 80, 19) << QRectF(40, 200, 80, 15);
    QTest::newRow("same height") << A::SameHeight << QRectF(100, 50, 120, 19) << QRectF(40, 200, 60, 19);
}

void DesignDocumentTest::align()
{
    QFETCH(DesignDocument::Alignment, alignment);
    QFETCH(QRectF, fpno);
    QFETCH(QRectF, h1);
    Report report = form();
    DesignDocument document(report);
    // kprq comes first in the selection order, so it is the reference the other two are aligned
    // to.
    document.setSelection({1, 0, 2});
    document.align(alignment);
    QCOMPARE(report.objects()[0].rect, fpno);
    QCOMPARE(report.objects()[2].rect, h1);
    // The reference object itself never moves.
    QCOMPARE(report.objects()[1].rect, QRectF(300, 80, 80, 19));
    QCOMPARE(document.undoStack()->count(), 1);
    document.undoStack()->undo();
    compareTemplates(report, form());
}

void DesignDocumentTest::fontChangesTextsOnly()
{
    Report report = form();
    DesignDocument document(report);
    // The lambda gets each object's current font, so fields it leaves alone, such as the family,
    // keep their value; index 3 is a line and is left alone.
    document.modify<FontProperty>({0, 1, 3}, [](ReportFont f) {
        f.bold = true;
        f.pixelSize = 16;
        return f;
    });
    QVERIFY(report.objects()[0].font.bold);
    QCOMPARE(report.objects()[1].font.pixelSize, 16.0);
    QCOMPARE(report.objects()[1].font.family, QStringLiteral("宋体"));
    QVERIFY(report.objects()[3] == form().objects()[3]);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("修改字体"));
    document.undoStack()->undo();
    compareTemplates(report, form());
}

void DesignDocumentTest::addAndDelete()
{
    Report report = form();
    DesignDocument document(report);
    // "RULE" clashes with the existing "rule" regardless of case, so the added object is renamed
    // "RULE1"; it is appended at index 5 and becomes the selection.
    const int added = document.addObject(shape(Kind::Frame, QStringLiteral("RULE"), QRectF(0, 0, 50, 50)));
    QCOMPARE(added, 5);
    QCOMPARE(report.objects()[added].name, QStringLiteral("RULE1"));
    QCOMPARE(document.selection(), QList<int>{added});
    // An object without a name is given its kind's name plus a number, here "Text1".
    const int unnamed = document.addObject(shape(Kind::Text, QString(), QRectF()));
    QCOMPARE(report.objects()[unnamed].name, QStringLiteral("Text1"));

    // The indices are unsorted and 1 appears twice, yet exactly two objects go: seven minus two
    // leaves five, and H1 moves up to index 1.
    document.removeObjects({4, 1, 1});
    QCOMPARE(report.objects().size(), qsizetype(5));
    QCOMPARE(report.objects()[1].name, QStringLiteral("H1"));
    document.undoStack()->undo();
    QCOMPARE(report.objects()[1].name, QStringLiteral("kprq"));
    QCOMPARE(report.objects()[4].name, QStringLiteral("em1"));
    // Undoing the removal puts both objects back at their old indices and selects them.
    QCOMPARE(document.selection(), (QList<int>{1, 4}));
    // Index 0 undoes every step, the two additions included, back to the loaded template.
    document.undoStack()->setIndex(0);
    compareTemplates(report, form());
}

void DesignDocumentTest::pasteGivesUniqueNamesAndMovesOff()
{
    Report report = filledForm();
    DesignDocument document(report);
    // The copy is taken from the filled form, so the paste below can show that fill values are not
    // carried into the clipboard.
    const std::unique_ptr<QMimeData> clip(document.copy({0, 2}));
    QVERIFY(DesignDocument::canPaste(*clip));

    // Pasted objects are appended after the five existing ones and become the selection.
    const QList<int> pasted = document.paste(*clip);
    QCOMPARE(pasted, (QList<int>{5, 6}));
    QCOMPARE(document.selection(), pasted);
    QCOMPARE(report.objects()[5].name, QStringLiteral("fpno1"));
    // A name ending in a number gets the next free number (H1 to H2); one without gets a 1
    // appended (fpno to fpno1).
    QCOMPARE(report.objects()[6].name, QStringLiteral("H2"));
    // Off the originals, so the copy can be seen and grabbed.
    QCOMPARE(report.objects()[5].rect, QRectF(108, 58, 120, 19));
    // The template object is copied, never the fill.
    QCOMPARE(document.shown(5).text, QString());
    QCOMPARE(document.shown(6).text, QString());

    // A second paste lands off the first one.
    document.paste(*clip);
    // Each paste is offset 8 units further: fpno at (100, 50) landed at (108, 58) first and now at
    // (116, 66), and H1's next copy is H3.
    QCOMPARE(report.objects()[7].rect, QRectF(116, 66, 120, 19));
    QCOMPARE(report.objects()[8].name, QStringLiteral("H3"));

    QMimeData foreign;
    foreign.setText(QStringLiteral("fpno"));
    // Clipboard data holding only plain text is not pasted and gives an empty list.
    QVERIFY(document.paste(foreign).isEmpty());
    document.undoStack()->setIndex(0);
    compareTemplates(report, form());
}

void DesignDocumentTest::rename_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("a free name") << 0 << "fpno2" << QString();
    QTest::newRow("its own name in another case") << 0 << "FPNO" << QString();
    QTest::newRow("blanks around are trimmed") << 2 << " H9 " << QString();
    // The name check ignores case; reusing the object's own name in another case, as in the row
    // above, is allowed.
    QTest::newRow("another object's name") << 0 << "kprq" << "名称“kprq”已被其他对象使用。";
    QTest::newRow("another object's name in another case") << 1 << "h1" << "名称“h1”已被其他对象使用。";
    // A name of blanks only is empty after trimming and is refused.
    QTest::newRow("empty") << 1 << "  " << "对象名称不能为空。";
}

void DesignDocumentTest::rename()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, error);
    Report report = form();
    DesignDocument document(report);
    // errorOf returns the message of the error the call raises, empty when none is raised.
    QCOMPARE(errorOf([&] { document.rename(index, name); }), error);
    if (error.isEmpty()) {
        QCOMPARE(report.objects()[index].name, name.trimmed());
    } else {
        // A refused rename must leave the template untouched and push no undo step.
        compareTemplates(report, form());
        QCOMPARE(document.undoStack()->count(), 0);
    }
}

void DesignDocumentTest::undoAllReturnsToLoadedState()
{
    Report report = filledForm();
    // A copy of the loaded report, fill included, to compare against once every step is undone.
    const Report loaded = report;
    DesignDocument document(report);
    document.setSelection({0, 1});
    document.moveBy(document.selection(), QPointF(5, 5));
    document.align(DesignDocument::Alignment::Left);
    document.change<ColorProperty>({1}, QColor(Qt::red));
    document.setText(2, QStringLiteral("改过的"));
    document.rename(0, QStringLiteral("number"));
    document.resizeBy({4}, QSizeF(10, 10));
    document.change<VisibleProperty>({4}, true);
    document.addObject(shape(Kind::Line, QString(), QRectF(1, 2, 3, 0)));
    document.removeObjects({3});
    const std::unique_ptr<QMimeData> clip(document.copy({0}));
    document.paste(*clip);
    PageSetup page = report.pageSetup();
    page.orientation = QPageLayout::Landscape;
    PrintOffsets offsets;
    offsets.setOffset(QStringLiteral("打印机"), QPointF(1, -2));
    // Page orientation and print offsets are changed in one step, so they too must come back on
    // undo.
    document.setPageSettings(page, offsets);
    QVERIFY(document.isModified());
    const Report edited = report;

    while (document.undoStack()->canUndo())
        document.undoStack()->undo();
    compareTemplates(report, loaded);
    // Undo also restores the fill exactly, so edits that took values over from it must give them
    // back.
    QVERIFY(report.fill() == loaded.fill());
    QVERIFY(!document.isModified());

    while (document.undoStack()->canRedo())
        document.undoStack()->redo();
    compareTemplates(report, edited);
    QVERIFY(report.fill() == edited.fill());
}

void DesignDocumentTest::editsTakeOverOnlyWhatTheyChange()
{
    Report report = filledForm();
    DesignDocument document(report);
    const int em1 = 4;

    // Moving keeps the filled width, picture and visibility on show.
    document.moveBy({em1}, QPointF(10, 0));
    // The template rectangle keeps width 72 while the shown one keeps the filled width 90; only
    // the position moved.
    QCOMPARE(document.shown(em1).rect, QRectF(510, 120, 90, 19));
    QCOMPARE(report.objects()[em1].rect, QRectF(510, 120, 72, 19));
    QVERIFY(!document.shown(em1).visible);

    // Making it visible takes over the visibility only.
    document.change<VisibleProperty>({em1}, true);
    QVERIFY(document.shown(em1).visible);
    QVERIFY(!document.shown(em1).picture.isNull());
    QCOMPARE(document.shown(em1).rect.width(), 90.0);

    // A new height keeps the filled width.
    document.setGeometry({em1}, {QRectF(510, 120, 90, 30)}, QStringLiteral("调整大小"));
    QCOMPARE(report.objects()[em1].rect, QRectF(510, 120, 72, 30));
    QCOMPARE(document.shown(em1).rect, QRectF(510, 120, 90, 30));

    // Renaming carries the fill along with the object.
    document.rename(0, QStringLiteral("number"));
    QCOMPARE(document.shown(0).text, QStringLiteral("01234567"));
    QCOMPARE(report.objects()[0].text, QString());
    document.undoStack()->undo();
    QCOMPARE(report.objects()[0].name, QStringLiteral("fpno"));
    QCOMPARE(document.shown(0).text, QStringLiteral("01234567"));

    // Typing a text makes it the template's own.
    document.setText(0, QStringLiteral("No."));
    QCOMPARE(report.objects()[0].text, QStringLiteral("No."));
    QCOMPARE(document.shown(0).text, QStringLiteral("No."));
    document.undoStack()->undo();
    QCOMPARE(report.objects()[0].text, QString());
    QCOMPARE(document.shown(0).text, QStringLiteral("01234567"));
}

void DesignDocumentTest::leavingAnEditorUnchangedCopiesNoFill()
{
    Report report = filledForm();
    DesignDocument document(report);
    // Each edit below hands back exactly what is shown, so none differs from the display and none
    // may push a step or copy a filled value into the template.
    document.setText(0, document.shown(0).text);
    document.change<VisibleProperty>({4}, document.shown(4).visible);
    document.setGeometry({4}, {document.shown(4).rect}, QStringLiteral("移动"));
    QCOMPARE(document.undoStack()->count(), 0);
    compareTemplates(report, form());
}

void DesignDocumentTest::saveWritesTemplateWithoutFill()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zzsfp108.fr3"));
    // Writes the plain form to disk and loads it back, so the document edits a report read from a
    // file, with a fill set afterwards.
    TemplateFile::write(form(), path);
    Report report;
    report.load(path);
    report.setText(QStringLiteral("fpno"), QStringLiteral("01234567"));
    report.setText(QStringLiteral("kprq"), QStringLiteral("2024年3月15日"));
    report.setVisible(QStringLiteral("em1"), false);

    DesignDocument document(report);
    // Moves kprq from (300, 80) by (3, 4) to (303, 84).
    document.moveBy({1}, QPointF(3, 4));
    document.modify<FontProperty>({1}, [](ReportFont f) {
        f.italic = true;
        return f;
    });
    document.save();
    // Saving marks the document unmodified.
    QVERIFY(!document.isModified());

    const Report saved = TemplateFile::read(path);
    QVERIFY(saved.fill().isEmpty());
    // fpno was filled with "01234567", yet the saved file holds its empty template text; kprq
    // keeps its own "日期".
    QCOMPARE(saved.objects()[0].text, QString());
    QCOMPARE(saved.objects()[1].text, QStringLiteral("日期"));
    QCOMPARE(saved.objects()[1].rect, QRectF(303, 84, 80, 19));
    QVERIFY(saved.objects()[1].font.italic);
    // em1 was hidden only by the fill, so the saved template still has it visible.
    QVERIFY(saved.objects()[4].visible);
    compareTemplates(saved, templateOf(report));
}

void DesignDocumentTest::savedTemplateRendersTheSameThroughTheCli()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    Report report = filledForm();
    // save() takes no path, so the file name set here decides where the template is written and
    // where the command line reads it.
    report.setFileName(path);
    DesignDocument document(report);
    document.setSelection({0, 1, 2});
    document.align(DesignDocument::Alignment::Left);
    document.change<HAlignProperty>({1}, ReportObject::HAlign::Right);
    document.setText(2, QStringLiteral("货物名称 ABC 123"));
    document.addObject(shape(Kind::Frame, QStringLiteral("box"), QRectF(20, 20, 300, 120)));
    document.save();

    const double dpi = 60;
    // The expected image comes from the same template without fill, rendered in process at the
    // same 60 dpi.
    const QImage expected = ImageExporter::toImage(templateOf(report), dpi);
    const QString png = dir.filePath(QStringLiteral("out.png"));
    QProcess cli;
    // The command-line program is looked up in the directory named by the VEXA_BIN environment
    // variable.
    cli.start(QDir(qEnvironmentVariable("VEXA_BIN")).filePath(QStringLiteral("vexa-cli")),
              {QStringLiteral("render"), path, QStringLiteral("--png"), png, QStringLiteral("--dpi"),
               QString::number(dpi)});
    // Allows the command up to 120000 ms, two minutes, to finish.
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    const QImage rendered(png);
    QCOMPARE(rendered.size(), expected.size());
    // Both images are converted to one pixel format so only pixel values are compared.
    QVERIFY(rendered.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32));
}

void DesignDocumentTest::snapper_data()
{
    QTest::addColumn<double>("grid");
    QTest::addColumn<QRectF>("dragged");
    QTest::addColumn<int>("edges");  // 0 for a move
    QTest::addColumn<QRectF>("snapped");
    QTest::addColumn<double>("guideX");  // -1 for none
    QTest::addColumn<double>("guideY");
    // The other object sits at (100, 100, 50 x 20); tolerance is 3 units.
    QTest::newRow("move onto the grid") << 4.0 << QRectF(9, 31, 10, 10) << 0 << QRectF(8, 32, 10, 10) << -1.0 << -1.0;
    QTest::newRow("move without a grid") << 0.0 << QRectF(9, 31, 10, 10) << 0 << QRectF(9, 31, 10, 10) << -1.0 << -1.0;
    QTest::newRow("left edge to a left edge") << 4.0 << QRectF(98, 9, 10, 10) << 0 << QRectF(100, 8, 10, 10) << 100.0 << -1.0;
    // The right edge 81 + 21 = 102 is 2 from the other left edge 100, so x shifts to 79 and the
    // guide is at 100; y 9 snaps to the grid at 8.
    QTest::newRow("right edge to a left edge") << 4.0 << QRectF(81, 9, 21, 10) << 0 << QRectF(79, 8, 21, 10) << 100.0 << -1.0;
    // The bottom 89 + 10 = 99 is 1 from the other top 100, so y becomes 90 rather than the grid's
    // 88.
    QTest::newRow("bottom to a top beats the grid") << 4.0 << QRectF(9, 89, 10, 10) << 0 << QRectF(8, 90, 10, 10) << -1.0 << 100.0;
    // The centre 120 + 5 = 125 already equals the other's centre 125, so only the guide appears.
    QTest::newRow("centre to a centre") << 0.0 << QRectF(120, 200, 10, 10) << 0 << QRectF(120, 200, 10, 10) << 125.0 << -1.0;
    // Left 90, centre 92 and right 94 are all more than 3 from 100, so nothing snaps.
    QTest::newRow("too far for a guide") << 0.0 << QRectF(90, 10, 4, 10) << 0 << QRectF(90, 10, 4, 10) << -1.0 << -1.0;
    QTest::newRow("right edge resized to a right edge")
        << 4.0 << QRectF(10, 10, 138.5, 10) << int(Qt::RightEdge) << QRectF(10, 10, 140, 10) << 150.0 << -1.0;
    QTest::newRow("bottom edge resized onto the grid")
        << 4.0 << QRectF(10, 10, 10, 31) << int(Qt::BottomEdge) << QRectF(10, 10, 10, 30) << -1.0 << -1.0;
}

void DesignDocumentTest::snapper()
{
    QFETCH(double, grid);
    QFETCH(QRectF, dragged);
    QFETCH(int, edges);
    QFETCH(QRectF, snapped);
    QFETCH(double, guideX);
    QFETCH(double, guideY);
    // The snapper is built from the other objects' rectangles, the grid step (0 for none) and the
    // tolerance.
    const DesignSnapper snap({QRectF(100, 100, 50, 20)}, grid, 3);
    // An edge set of zero means a move; any other value resizes with those edges.
    const DesignSnapper::Snapped s = edges ? snap.resize(dragged, Qt::Edges::fromInt(edges)) : snap.move(dragged);
    QCOMPARE(s.rect, snapped);
    // value_or(-1) turns an absent guide into the -1 the rows use for none.
    QCOMPARE(s.guideX.value_or(-1), guideX);
    QCOMPARE(s.guideY.value_or(-1), guideY);
}

QObject *newDesignDocumentTest()
{
    // Hands a newly allocated test object to the caller that runs it.
    return new DesignDocumentTest;
}

#include "tst_designdocument.moc"
