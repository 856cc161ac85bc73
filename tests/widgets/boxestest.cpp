// Bound boxes, check box, lookup list and picture box on a real temporary
// database: typing edits the current row, dataset changes repaint the control.
#include "dbcheckbox.h"
#include "dbimage.h"
#include "dblineedit.h"
#include "dblookupcombobox.h"
#include "dbtextedit.h"
#include "testdatabase.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


using namespace vexa;

// Each test opens its own query through m_db->open, which returns the source that controls bind to
// and the dataset the test drives. m_prompter collects every message a control shows, and most
// tests check that it stays empty.
class BoxesTest : public DatabaseTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void typingEditsTheCurrentRow();
    void typingIntoAnEmptyDatasetInserts();
    void boxShowsTheDatasetsValue_data();
    void boxShowsTheDatasetsValue();
    void boxFollowsRowsAndClosing();
    void halfTypedValuesWaitUntilTypingEnds_data();
    void halfTypedValuesWaitUntilTypingEnds();
    void inputKeepsToTheFieldWidth();
    void typingWithoutAnOpenDatasetIsRefused();
    void multiLineBoxEditsAndRepaints();
    void checkBoxStoresTrueAndFalse_data();
    void checkBoxStoresTrueAndFalse();
    void lookupListPicksAndWritesTheKey();
    void lookupKeyWaitsForTheList();
    void pictureBoxPastesCopiesAndClears();
};

void BoxesTest::typingEditsTheCurrentRow()
{
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbLineEdit box;
    // Binding shows the current row's value at once; the first row by id holds 甲.
    box.bind(items.source.get(), QStringLiteral("名称"));
    QCOMPARE(box.text(), QStringLiteral("甲"));

    box.selectAll();
    // selectAll makes typing replace 甲. The dataset enters Edit on the first keystroke, and the
    // value follows each change without Return.
    QTest::keyClicks(&box, QStringLiteral("ab"));
    // commitText adds 乙丙 after the typed ab.
    commitText(&box, QStringLiteral("乙丙"));
    QCOMPARE(items.dataset->state(), Dataset::State::Edit);
    QCOMPARE(items.dataset->value(QStringLiteral("名称")).toString(), QStringLiteral("ab乙丙"));
    QCOMPARE(box.text(), QStringLiteral("ab乙丙"));

    // post writes the edited row, id 1, to the database.
    items.dataset->post();
    QCOMPARE(m_db->scalar(QStringLiteral("select 名称 from item where id = 1")).toString(), QStringLiteral("ab乙丙"));
    QVERIFY(m_prompter->shown.isEmpty());
}

void BoxesTest::typingIntoAnEmptyDatasetInserts()
{
    // id < 0 matches no row, so the dataset starts empty.
    auto items = m_db->open(QStringLiteral("select * from item where id < 0"));
    DbLineEdit box;
    box.bind(items.source.get(), QStringLiteral("名称"));
    QCOMPARE(box.text(), QString());

    // Typing into an empty dataset adds a row in Insert state instead of being refused.
    commitText(&box, QStringLiteral("新"));
    QCOMPARE(items.dataset->state(), Dataset::State::Insert);
    QCOMPARE(items.dataset->rowCount(), 1);
    items.dataset->post();
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from item where 名称 = '新'")).toInt(), 1);
    // After post, the new row has an id above 3.
    QVERIFY(items.dataset->value(QStringLiteral("id")).toLongLong() > 3);
}

// Each row writes a value into the bound field and gives the text the box must then show. Doubles
// appear in shortest form even when given as text with trailing zeros, currency keeps all four
// decimals, dates read year-month-day, yes/no reads True and null is empty.
void BoxesTest::boxShowsTheDatasetsValue_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("text") << "名称" << QVariant(QStringLiteral("丁")) << "丁";
    QTest::newRow("double, shortest form") << "数量" << QVariant(2.5) << "2.5";
    QTest::newRow("double, typed with zeros") << "数量" << QVariant(QStringLiteral("0.10")) << "0.1";
    QTest::newRow("currency, exact") << "金额" << QVariant(QStringLiteral("123456789.0001")) << "123456789.0001";
    QTest::newRow("date") << "日期" << QVariant(QDate(2015, 12, 25)) << "2015-12-25";
    QTest::newRow("yes/no") << "已付" << QVariant(true) << "True";
    QTest::newRow("null") << "备注" << QVariant() << "";
}

void BoxesTest::boxShowsTheDatasetsValue()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbLineEdit box;
    box.bind(items.source.get(), field);
    // The box repaints from the dataset change alone; nothing is called on the box.
    items.dataset->setValue(field, value);
    QCOMPARE(box.text(), shown);
}

void BoxesTest::boxFollowsRowsAndClosing()
{
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbLineEdit name;
    DbTextEdit note;
    name.bind(items.source.get(), QStringLiteral("名称"));
    // Both boxes are bound to the same source, so they follow the same row.
    note.bind(items.source.get(), QStringLiteral("备注"));

    // Row 2 is the third row by id, 丙.
    items.dataset->setCurrentRow(2);
    QCOMPARE(name.text(), QStringLiteral("丙"));
    items.dataset->setValue(QStringLiteral("备注"), QStringLiteral("第一行\n第二行"));
    QCOMPARE(note.toPlainText(), QStringLiteral("第一行\n第二行"));

    // Closing clears every bound box; reopening starts again at the first row, 甲.
    items.dataset->close();
    QCOMPARE(name.text(), QString());
    QCOMPARE(note.toPlainText(), QString());
    items.dataset->open();
    QCOMPARE(name.text(), QStringLiteral("甲"));
}

// Each row gives the text typed into 数量, the value stored after Return, the text shown then and
// the error message (empty when none). Refused input keeps the row's value 1 and shows it as 1.
void BoxesTest::halfTypedValuesWaitUntilTypingEnds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QString>("message");

    // 12.50 is stored as 12.5 and shown as 12.5.
    QTest::newRow("a number takes effect at once") << "12.50" << QVariant(12.5) << "12.5" << "";
    QTest::newRow("emptied box is null") << "" << QVariant() << "" << "";
    QTest::newRow("a lone minus is refused at the end")
        << "-" << QVariant(1.0) << "1" << QStringLiteral("“-”不是“数量”的有效值。");
    QTest::newRow("letters are refused at the end")
        << "abc" << QVariant(1.0) << "1" << QStringLiteral("“abc”不是“数量”的有效值。");
}

void BoxesTest::halfTypedValuesWaitUntilTypingEnds()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownAfter);
    QFETCH(QString, message);

    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbLineEdit box;
    box.bind(items.source.get(), QStringLiteral("数量"));
    // selectAll so that the typed text replaces the field.
    box.selectAll();
    if (typed.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, typed);
    QCOMPARE(items.dataset->state(), Dataset::State::Edit);
    QVERIFY(m_prompter->shown.isEmpty()); // nothing is said while the user types
    // While typing, the box keeps the raw text unformatted, even - or abc.
    QCOMPARE(box.text(), typed);

    // Return ends typing. Valid text is stored and shown reformatted; invalid text is refused with
    // one error message, and the box reverts to the stored value.
    QTest::keyClick(&box, Qt::Key_Return); // typing ends
    QCOMPARE(items.dataset->value(QStringLiteral("数量")), stored);
    QCOMPARE(box.text(), shownAfter);
    if (message.isEmpty()) {
        QVERIFY(m_prompter->shown.isEmpty());
    } else {
        QCOMPARE(m_prompter->shown.size(), 1);
        QCOMPARE(m_prompter->shown.front().text, message);
        QCOMPARE(m_prompter->shown.front().icon, Prompter::Icon::Error);
    }
}

void BoxesTest::inputKeepsToTheFieldWidth()
{
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbLineEdit line;
    line.bind(items.source.get(), QStringLiteral("名称"));
    // 名称 is 10 characters wide, so the line box's maxLength is 10.
    QCOMPARE(line.maxLength(), 10);

    DbTextEdit multi;
    multi.bind(items.source.get(), QStringLiteral("名称"));
    multi.moveCursor(QTextCursor::End);
    // The multi-line box has no maxLength. 甲 plus ten inserted characters would make 11, so the
    // first ten are kept and 十 is dropped without a message.
    multi.insertPlainText(QStringLiteral("一二三四五六七八九十"));
    QCOMPARE(multi.toPlainText(), QStringLiteral("甲一二三四五六七八九"));
    QCOMPARE(items.dataset->value(QStringLiteral("名称")).toString(), QStringLiteral("甲一二三四五六七八九"));
    // The line box bound to the same field shows the shortened value.
    QCOMPARE(line.text(), QStringLiteral("甲一二三四五六七八九"));
    QVERIFY(m_prompter->shown.isEmpty());
}

void BoxesTest::typingWithoutAnOpenDatasetIsRefused()
{
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    // Closed before binding, so every control below binds to an inactive dataset.
    items.dataset->close();
    DbLineEdit line;
    DbTextEdit multi;
    DbCheckBox check;
    line.bind(items.source.get(), QStringLiteral("名称"));
    multi.bind(items.source.get(), QStringLiteral("备注"));
    check.bind(items.source.get(), QStringLiteral("已付"));

    QTest::keyClicks(&line, QStringLiteral("x"));
    commitText(&multi, QStringLiteral("字"));
    check.click();
    // Keys, committed text and a click are all ignored. The controls stay empty and unchecked, and
    // the dataset stays Inactive, with no message.
    QCOMPARE(line.text(), QString());
    QCOMPARE(multi.toPlainText(), QString());
    QVERIFY(!check.isChecked());
    QCOMPARE(items.dataset->state(), Dataset::State::Inactive);
    QVERIFY(m_prompter->shown.isEmpty());
}

void BoxesTest::multiLineBoxEditsAndRepaints()
{
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbTextEdit box;
    box.bind(items.source.get(), QStringLiteral("备注"));
    commitText(&box, QStringLiteral("收款人"));
    // insertPlainText edits the field the same way typed text does.
    box.insertPlainText(QStringLiteral("\n第二行"));
    QCOMPARE(items.dataset->state(), Dataset::State::Edit);
    QCOMPARE(items.dataset->value(QStringLiteral("备注")).toString(), QStringLiteral("收款人\n第二行"));

    // cancel restores the row's null note, so the box empties.
    items.dataset->cancel();
    QCOMPARE(box.toPlainText(), QString());
}

void BoxesTest::checkBoxStoresTrueAndFalse_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("ticked");
    QTest::addColumn<QVariant>("cleared");

    // The same clicks store booleans in a yes/no field and the texts True and False in a text
    // field.
    QTest::newRow("yes/no field") << "已付" << QVariant(true) << QVariant(false);
    QTest::newRow("text field") << "备注" << QVariant(QStringLiteral("True")) << QVariant(QStringLiteral("False"));
}

void BoxesTest::checkBoxStoresTrueAndFalse()
{
    QFETCH(QString, field);
    QFETCH(QVariant, ticked);
    QFETCH(QVariant, cleared);

    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbCheckBox box(QStringLiteral("收款"));
    box.bind(items.source.get(), field);
    QVERIFY(!box.isChecked()); // false and null both show clear

    // Clicking starts an edit and stores the ticked value; post keeps it.
    box.click();
    QVERIFY(box.isChecked());
    QCOMPARE(items.dataset->value(field), ticked);
    items.dataset->post();
    QCOMPARE(items.dataset->value(field), ticked);

    box.click();
    QCOMPARE(items.dataset->value(field), cleared);
    // Cancel drops the unposted clear, and the box is ticked again from the posted value.
    items.dataset->cancel();
    QVERIFY(box.isChecked());

    items.dataset->setCurrentRow(1);
    // The lowercase text true shows as ticked in both kinds of field.
    items.dataset->setValue(field, QStringLiteral("true"));
    QVERIFY(box.isChecked());
}

void BoxesTest::lookupListPicksAndWritesTheKey()
{
    auto units = m_db->open(QStringLiteral("select * from unit order by 单位名称"));
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbLookupComboBox list;
    // The entries come from 单位名称 of the units dataset; bind names the items field that receives
    // the picked key.
    list.setList(units.source.get(), QStringLiteral("单位名称"));
    list.bind(items.source.get(), QStringLiteral("备注"));
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.itemText(0), QStringLiteral("丙单位")); // in the list dataset's order
    QCOMPARE(list.currentText(), QString());             // 备注 is null: no entry

    QSignalSpy picked(&list, &DbLookupComboBox::picked);
    // Each Down key picks the next entry and emits picked with its text: two keys, two signals.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(picked.size(), 2);
    const QString chosen = list.currentText();
    QCOMPARE(picked.last().front().toString(), chosen);
    // Picking writes the key into the bound field and also moves the list dataset to the chosen
    // row.
    QCOMPARE(items.dataset->value(QStringLiteral("备注")).toString(), chosen);
    QCOMPARE(units.dataset->value(QStringLiteral("单位名称")).toString(), chosen);

    // The bound field selects the entry shown.
    items.dataset->setValue(QStringLiteral("备注"), QStringLiteral("丙单位"));
    QCOMPARE(list.currentText(), QStringLiteral("丙单位"));
    // A value with no matching entry leaves the list with no current entry.
    items.dataset->setValue(QStringLiteral("备注"), QStringLiteral("无此单位"));
    QCOMPARE(list.currentText(), QString());

    // A renamed register row is renamed in the list.
    units.dataset->first();
    // first() is the first row in the list's order, 丙单位; renaming it changes entry 0 without any
    // rebuild by the test.
    units.dataset->setValue(QStringLiteral("单位名称"), QStringLiteral("丁单位"));
    QCOMPARE(list.itemText(0), QStringLiteral("丁单位"));
}

void BoxesTest::lookupKeyWaitsForTheList()
{
    auto units = m_db->open(QStringLiteral("select * from unit"));
    units.dataset->close();
    DbLookupComboBox list;
    list.setList(units.source.get(), QStringLiteral("单位名称"));
    // The list dataset is closed, so the key is held until rows exist.
    list.setKey(QStringLiteral("丙单位"));
    QCOMPARE(list.currentText(), QString());

    units.dataset->open();
    // Opening the list applies the held key: the entry is shown and the list dataset moves to its
    // row, index 2 in this unordered query.
    QCOMPARE(list.currentText(), QStringLiteral("丙单位"));
    QCOMPARE(units.dataset->currentRow(), 2);
    QCOMPARE(list.key().toString(), QStringLiteral("丙单位"));

    list.setKey(QStringLiteral("无此单位"));
    QCOMPARE(list.currentText(), QString());
    // An unknown key clears the shown entry but leaves the list dataset's current row where it
    // was.
    QCOMPARE(units.dataset->currentRow(), 2);
}

void BoxesTest::pictureBoxPastesCopiesAndClears()
{
    auto items = m_db->open(QStringLiteral("select * from item order by id"));
    DbImage picture;
    picture.bind(items.source.get(), QStringLiteral("图"));
    QVERIFY(picture.image().isNull());
    // The box's actions form its menu, in the order copy, paste, clear.
    QStringList menu;
    for (const QAction *action : picture.actions())
        menu << action->text();
    QCOMPARE(menu, QStringList({QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("清除")}));

    QImage code(4, 3, QImage::Format_RGB32);
    code.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(code);
    picture.show();
    QApplication::setActiveWindow(&picture);
    picture.setFocus();
    // The window must be shown, active and focused before Ctrl+V reaches the box.
    QVERIFY(QTest::qWaitForWindowActive(&picture));
    QTest::keyClick(&picture, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(items.dataset->state(), Dataset::State::Edit);
    // The field holds encoded image bytes, which decode back to the 4×3 red image that was pasted.
    const QImage stored = QImage::fromData(items.dataset->value(QStringLiteral("图")).toByteArray());
    QCOMPARE(stored.size(), QSize(4, 3));
    QCOMPARE(stored.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(picture.image().size(), QSize(4, 3));

    items.dataset->post();
    items.dataset->refresh();
    // After post and refresh, the box shows the picture reloaded from the database.
    QCOMPARE(picture.image().size(), QSize(4, 3));

    // Clearing first proves that the image found on the clipboard afterwards came from copy().
    QGuiApplication::clipboard()->clear();
    picture.copy();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(4, 3));

    // Delete sets the field to null, and the box shows no picture.
    QTest::keyClick(&picture, Qt::Key_Delete);
    QVERIFY(items.dataset->value(QStringLiteral("图")).isNull());
    QVERIFY(picture.image().isNull());

    // A picture file copied in a file manager is stored as it is; plain text is no picture.
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("code.jpg"));
    QVERIFY(code.save(file, "JPG"));
    auto *copied = new QMimeData;
    copied->setUrls({QUrl::fromLocalFile(file)});
    // QClipboard takes ownership of copied, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(copied);
    QVERIFY(picture.paste());
    QFile jpeg(file);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    // The file's bytes are stored unchanged, not re-encoded.
    QCOMPARE(items.dataset->value(QStringLiteral("图")).toByteArray(), jpeg.readAll());
    QVERIFY(m_prompter->shown.isEmpty());
    // Pasted text is refused with a message and the stored picture stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("不是图片"));
    // With only text on the clipboard, paste returns false.
    QVERIFY(!picture.paste());
    QCOMPARE(picture.image().size(), QSize(4, 3));
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(m_prompter->shown[0].text, QStringLiteral("剪贴板中没有可以粘贴的图片。"));

    picture.clear();
    picture.setReadOnly(true);
    // A read-only box refuses paste without a message: the field stays null and the message count
    // stays at 1.
    QVERIFY(!picture.paste());
    QVERIFY(items.dataset->value(QStringLiteral("图")).isNull());
    QCOMPARE(m_prompter->shown.size(), 1);
}

// Runs the suite and returns the result of qExec, nonzero when any test failed.
int runBoxesTests(int argc, char **argv)
{
    BoxesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "boxestest.moc"
