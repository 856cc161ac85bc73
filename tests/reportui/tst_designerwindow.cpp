// The designer window: closing with changes asks, Ctrl+S saves the template
// only, and the canvas and panel turn gestures into document changes.
#include "designcanvas.h"
#include "designdocument.h"
#include "designerwindow.h"
#include "paperscrollarea.h"
#include "reporttestsupport.h"
#include "reportunits.h"
#include "scriptedprompter.h"
#include "templatefile.h"

#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace vexa;

namespace {

// Builds the template that every designer test starts from. Tests refer to its objects by
// position, so the order fpno (0), kprq (1), H1 (2), rule (3) must stay. Only kprq carries
// template text; fpno and H1 start empty.
Report form()
{
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    line.name = QStringLiteral("rule");
    line.rect = QRectF(10, 300, 400, 0);
    Report report = test::reportWith({test::textObject(QStringLiteral("fpno"), QRectF(100, 50, 120, 19), QString()),
                                      test::textObject(QStringLiteral("kprq"), QRectF(300, 80, 80, 19), QStringLiteral("日期")),
                                      test::textObject(QStringLiteral("H1"), QRectF(40, 200, 60, 15), QString()),
                                      line});
    report.pageSetup().marginsMm = QMarginsF(10, 10, 0, 0);
    return report;
}

// A designer on the form saved in dir and filled, shown at 100 %.
struct Designer
{
    // Writes the template to disk and loads it back, so the window edits a report with a file name
    // and tests can read the file to see what a save wrote. fpno is filled with 01234567 only
    // after loading, and that value must never reach the file.
    explicit Designer(const QTemporaryDir &dir)
    {
        path = dir.filePath(QStringLiteral("zzsfp84.fr3"));
        TemplateFile::write(form(), path);
        report.load(path);
        report.setText(QStringLiteral("fpno"), QStringLiteral("01234567"));
        window = std::make_unique<DesignerWindow>(report);
        window->show();
        // Mouse and key tests need a shown, exposed window before canvas coordinates mean
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Zoom 1 fixes the mapping from report units to widget pixels that at() relies on.
        window->view()->setZoom(1);
    }
    DesignDocument *document() const { return window->document(); }
    DesignCanvas *canvas() const { return window->canvas(); }
    // Converts a point in report units to the canvas pixel the QTest mouse helpers take, rounded
    // to whole pixels.
    QPoint at(const QPointF &units) const { return canvas()->toWidget(units).toPoint(); }
    // Actions are found by object name, so renaming an action's objectName breaks these lookups.
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    QString path;
    // The window's document edits this same Report, which is why tests read d.report to see what a
    // gesture changed.
    Report report;
    std::unique_ptr<DesignerWindow> window;
};

} // namespace

class DesignerWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void closingStaysOpenWhenSaveFails();
    void cancelReturnsToTheDesigner();
    void saveWritesTemplateOnly();
    void dragIsOneStep();
    void arrowKeysMoveAndResize();
    void rubberBandSelectsEnclosedObjects();
    void doubleClickEditsInPlace();
    void cutAndPaste();
    void panelEditsSelection();
};

// With no change the window closes without asking and nothing is saved. With a change, yes writes
// the file and no closes without writing. The answer is queued in every row but goes unused when
// nothing is asked.
void DesignerWindowTest::closingWithChangesAsks_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("unchanged closes without asking") << false << false << false;
    QTest::newRow("yes saves") << true << true << true;
    QTest::newRow("no leaves the file alone") << true << false << false;
}

void DesignerWindowTest::closingWithChangesAsks()
{
    QFETCH(bool, change);
    QFETCH(bool, answer);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    Designer d(dir);
    ScriptedPrompter prompter;
    prompter.answers.enqueue(answer);
    // Moving object 1 by 5 units takes kprq from left 300 to 305. The file's value then shows
    // whether the close saved.
    if (change)
        d.document()->moveBy({1}, QPointF(5, 0));
    // Filling fpno before the window opened does not count as a change; only the move marks the
    // window modified.
    QVERIFY(d.window->isWindowModified() == change);
    d.window->close();
    QVERIFY(!d.window->isVisible());
    QCOMPARE(prompter.shown.size(), change ? 1 : 0);
    if (change) {
        QCOMPARE(prompter.shown[0].text, QStringLiteral("报表模板已修改，是否保存？"));
        QCOMPARE(prompter.shown[0].buttons, Prompter::Buttons::YesNoCancel);
    }
    const Report file = TemplateFile::read(d.path);
    // 305 only when saved; otherwise the file keeps the template's 300.
    QCOMPARE(file.objects()[1].rect.left(), saved ? 305.0 : 300.0);
    // Even when the template is saved, fpno's filled 01234567 stays out of the file.
    QCOMPARE(file.objects()[0].text, QString());
}

void DesignerWindowTest::cancelReturnsToTheDesigner()
{
    QTemporaryDir dir;
    Designer d(dir);
    ScriptedPrompter prompter;
    // Cancel goes in the threeWay queue, not in the yes/no answers queue used in the other close
    // tests.
    prompter.threeWay.enqueue(Prompter::Answer::Cancel);
    d.document()->moveBy({1}, QPointF(5, 0));
    d.window->close();
    QVERIFY(d.window->isVisible());
    QCOMPARE(prompter.shown.size(), 1);
    QVERIFY(d.document()->isModified());
    QCOMPARE(TemplateFile::read(d.path).objects()[1].rect.left(), 300.0);
}

void DesignerWindowTest::closingStaysOpenWhenSaveFails()
{
    QTemporaryDir dir;
    Designer d(dir);
    // Points the report's file name into a subdirectory that does not exist, so the save chosen
    // below fails on write.
    d.report.setFileName(dir.filePath(QStringLiteral("missing/zzsfp84.fr3")));
    ScriptedPrompter prompter;
    prompter.answers.enqueue(true);
    d.document()->moveBy({1}, QPointF(5, 0));
    d.window->close();
    QVERIFY(d.window->isVisible());
    // Two messages appear: the save question, then the report of the failed write.
    QCOMPARE(prompter.shown.size(), 2);
    QCOMPARE(prompter.shown[1].icon, Prompter::Icon::Error);
    QVERIFY(d.document()->isModified());
    // The in-memory report keeps the move, so the edit is not lost while the window stays open.
    QCOMPARE(d.report.objects()[1].rect.left(), 305.0);
}

void DesignerWindowTest::saveWritesTemplateOnly()
{
    QTemporaryDir dir;
    Designer d(dir);
    ScriptedPrompter prompter;
    // Moves fpno down 7 units, from top 50 to 57.
    d.document()->moveBy({0}, QPointF(0, 7));
    QVERIFY(d.window->isWindowModified());
    // The save action carries the platform's standard Save shortcut, Ctrl+S on most desktops.
    QCOMPARE(d.action("save")->shortcut(), QKeySequence(QKeySequence::Save));
    d.action("save")->trigger();
    // An explicit save asks nothing, unlike closing.
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(!d.window->isWindowModified());
    const Report file = TemplateFile::read(d.path);
    QCOMPARE(file.objects()[0].rect.top(), 57.0);
    QCOMPARE(file.objects()[0].text, QString());
    // The operator still sees the filled value after saving.
    QCOMPARE(d.document()->shown(0).text, QStringLiteral("01234567"));
}

void DesignerWindowTest::dragIsOneStep()
{
    QTemporaryDir dir;
    Designer d(dir);
    // Snapping is off, so the drop position is exactly the mouse travel converted to units.
    d.canvas()->setSnapToGrid(false);
    // (160, 59.5) lies inside fpno, which spans 100 to 220 across and 50 to 69 down, so the press
    // grabs it.
    const QPoint from = d.at(QPointF(160, 59.5));
    QTest::mousePress(d.canvas(), Qt::LeftButton, {}, from);
    // Four moves of 10 pixels each; together they must become a single undo step.
    for (int x = 10; x <= 40; x += 10)
        QTest::mouseMove(d.canvas(), from + QPoint(x, 0));
    QTest::mouseRelease(d.canvas(), Qt::LeftButton, {}, from + QPoint(40, 0));

    // Units per pixel at this zoom. Forty pixels of travel put fpno's left at 100 + 40 × perPixel.
    const double perPixel = 1 / d.canvas()->pixelsPerUnit().width();
    QCOMPARE(d.document()->selection(), QList<int>{0});
    QVERIFY(qAbs(d.report.objects()[0].rect.left() - (100 + 40 * perPixel)) < 1e-6);
    QCOMPARE(d.report.objects()[0].rect.top(), 50.0);
    QCOMPARE(d.document()->undoStack()->count(), 1);
    // Undo restores left 100, so the grid drag below starts from the same spot and from still hits
    // fpno.
    d.document()->undoStack()->undo();
    QCOMPARE(d.report.objects()[0].rect.left(), 100.0);

    // With the grid on, the object lands on a whole millimetre.
    d.canvas()->setSnapToGrid(true);
    QTest::mousePress(d.canvas(), Qt::LeftButton, {}, from);
    // An arbitrary travel of 23 pixels. With snapping on, the drop is rounded to a whole
    // millimetre.
    QTest::mouseMove(d.canvas(), from + QPoint(23, 0));
    QTest::mouseRelease(d.canvas(), Qt::LeftButton, {}, from + QPoint(23, 0));
    const double mm = ReportUnits::toMm(d.report.objects()[0].rect.left());
    QCOMPARE(mm, std::round(mm));
}

void DesignerWindowTest::arrowKeysMoveAndResize()
{
    QTemporaryDir dir;
    Designer d(dir);
    // H1 starts at (40, 200, 60, 15).
    d.document()->setSelection({2});
    QTest::keyClick(d.canvas(), Qt::Key_Right);
    QTest::keyClick(d.canvas(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(d.canvas(), Qt::Key_Right, Qt::ControlModifier);
    // The three keys give (41, 190, 61, 15): Right moves 1 unit, Shift+Up moves up 10 units, and
    // Ctrl+Right widens by 1.
    QCOMPARE(d.report.objects()[2].rect, QRectF(41, 190, 61, 15));
    // Each key press is an undo step of its own.
    QCOMPARE(d.document()->undoStack()->count(), 3);
    QTest::keyClick(d.canvas(), Qt::Key_Escape);
    QVERIFY(d.document()->selection().isEmpty());
    // Escape cleared the selection without closing the window.
    QVERIFY(d.window->isVisible());
}

void DesignerWindowTest::rubberBandSelectsEnclosedObjects()
{
    QTemporaryDir dir;
    Designer d(dir);
    // Started on an object with Ctrl held, so the band does not drag it.
    const QPoint from = d.at(QPointF(105, 55));
    const QPoint to = d.at(QPointF(390, 105));
    QTest::mousePress(d.canvas(), Qt::LeftButton, Qt::ControlModifier, from);
    QTest::mouseMove(d.canvas(), to);
    QTest::mouseRelease(d.canvas(), Qt::LeftButton, Qt::ControlModifier, to);
    // The band from (105, 55) to (390, 105) encloses all of kprq (300 to 380 by 80 to 99). It
    // covers only part of fpno, which starts at 100, and a partly covered object is not selected.
    QCOMPARE(d.document()->selection(), QList<int>{1});

    const QPoint wider = d.at(QPointF(90, 40));
    // Shift adds to the current selection. Starting at (90, 40), on no object, this band now
    // encloses fpno as well.
    QTest::mousePress(d.canvas(), Qt::LeftButton, Qt::ShiftModifier, wider);
    QTest::mouseMove(d.canvas(), to);
    QTest::mouseRelease(d.canvas(), Qt::LeftButton, Qt::ShiftModifier, to);
    // The earlier selection keeps its place and the newly enclosed fpno is appended, giving {1,
    // 0}.
    QCOMPARE(d.document()->selection(), (QList<int>{1, 0}));
    // Selecting is not undoable; neither band pushed a command.
    QCOMPARE(d.document()->undoStack()->count(), 0);
}

void DesignerWindowTest::doubleClickEditsInPlace()
{
    QTemporaryDir dir;
    Designer d(dir);
    // (340, 89) is inside kprq.
    QTest::mouseDClick(d.canvas(), Qt::LeftButton, {}, d.at(QPointF(340, 89)));
    // The canvas's in-place editor is a child widget; this same object is used again for the
    // second edit below.
    auto *editor = d.canvas()->findChild<QPlainTextEdit *>();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->toPlainText(), QStringLiteral("日期"));
    // The result is Date, not 日期Date, so the editor opens with its text selected and typing
    // replaces it.
    QTest::keyClicks(editor, QStringLiteral("Date"));
    // Return commits the text as one undo step named 修改文本 and hides the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(d.report.objects()[1].text, QStringLiteral("Date"));
    QCOMPARE(d.document()->undoStack()->undoText(), QStringLiteral("修改文本"));

    // Escape leaves the text as it was.
    d.canvas()->editText(1);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(d.report.objects()[1].text, QStringLiteral("Date"));
    // Escape discards the edit: no new undo step is pushed.
    QCOMPARE(d.document()->undoStack()->count(), 1);
}

void DesignerWindowTest::cutAndPaste()
{
    QTemporaryDir dir;
    Designer d(dir);
    d.document()->setSelection({1});
    // Cut removes kprq, leaving 3 objects, and places it on the clipboard.
    d.action("cut")->trigger();
    // Without a clipboard the cut object cannot come back, so the rest is skipped.
    if (!QGuiApplication::clipboard()->mimeData() || !d.action("paste")->isEnabled())
        QSKIP("this platform has no clipboard");
    QCOMPARE(d.report.objects().size(), qsizetype(3));
    // Paste appends at the end, index 3, with the original name and rect. The name kprq is free
    // again after the cut.
    d.action("paste")->trigger();
    QCOMPARE(d.report.objects().size(), qsizetype(4));
    QCOMPARE(d.report.objects()[3].name, QStringLiteral("kprq"));
    QCOMPARE(d.report.objects()[3].rect, QRectF(300, 80, 80, 19));
    // Cut and paste each count as one undo step.
    QCOMPARE(d.document()->undoStack()->count(), 2);
}

void DesignerWindowTest::panelEditsSelection()
{
    QTemporaryDir dir;
    Designer d(dir);
    ScriptedPrompter prompter;
    // fpno and H1 are selected together.
    d.document()->setSelection({0, 2});
    auto *left = d.window->findChild<QDoubleSpinBox *>(QStringLiteral("left"));
    QCOMPARE(left->value(), 26.46);  // fpno, the first selected, at 100 units
    // Setting the box to 20 mm sets the left of every selected object, not only the first, as a
    // single undo step.
    left->setValue(20);
    QCOMPARE(d.report.objects()[0].rect.left(), ReportUnits::fromMm(20));
    QCOMPARE(d.report.objects()[2].rect.left(), ReportUnits::fromMm(20));
    QCOMPARE(d.document()->undoStack()->count(), 1);

    auto *size = d.window->findChild<QDoubleSpinBox *>(QStringLiteral("size"));
    // A size of 12 in the box gives pixelSize 16 on both objects, a factor of 4/3.
    size->setValue(12);
    QCOMPARE(d.report.objects()[0].font.pixelSize, 16.0);
    QCOMPARE(d.report.objects()[2].font.pixelSize, 16.0);

    d.document()->setSelection({0});
    auto *name = d.window->findChild<QLineEdit *>(QStringLiteral("name"));
    // kprq already holds this name in lower case; the check ignores case, so KPRQ is refused.
    name->setText(QStringLiteral("KPRQ"));
    // setText does not emit editingFinished, so it is emitted by hand to make the panel apply the
    // name.
    Q_EMIT name->editingFinished();
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].text, QStringLiteral("名称“KPRQ”已被其他对象使用。"));
    // On refusal the box reverts to the object's current name, and the object keeps it.
    QCOMPARE(name->text(), QStringLiteral("fpno"));
    QCOMPARE(d.report.objects()[0].name, QStringLiteral("fpno"));
}

// Called by main in tst_reportui.cpp, which owns the returned object through a unique_ptr and runs
// it with QTest::qExec.
QObject *newDesignerWindowTest()
{
    return new DesignerWindowTest;
}

#include "tst_designerwindow.moc"
