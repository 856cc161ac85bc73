// Logging in and keeping users: the password rules, the login window's
// answers, the user window's commands, and that passwords reach the file
// only as hashes.
#include "dbgrid.h"
#include "dblineedit.h"
#include "dblookupcombobox.h"
#include "logindialog.h"
#include "mainwindow.h"
#include "noticedialog.h"
#include "passwordcheck.h"
#include "programwindows.h"
#include "runningprogram.h"
#include "scriptedprompter.h"
#include "tempprogramfolder.h"
#include "userdialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vexa;

// Tests logging in and the user window against a fresh program for each test function; its helpers
// reach the login and user windows and read the stored passwords straight from the database.
class LoginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void passwordRules_data();
    void passwordRules();
    void loginWithTheRightPassword();
    void wrongPasswordKeepsTheWindowOpen();
    void noUserChosenAsksForOne();
    void plainPasswordIsHashedAfterLogin();
    void exitEndsWithoutData();
    void userWindowAddsAndSavesHashed();
    void userWindowDeletesOnlyOnYes();
    void pendingUserEditSurvivesClose();
    void passwordBoxesShowStars();
    void userListIs120WideAndShowsLongNames();
    void unusableDatabaseIsShownOnceAndExitWorks_data();
    void unusableDatabaseIsShownOnceAndExitWorks();

private:
    // Reads every non-null password in no set order. The tests that use it expect a single row,
    // because in a fresh database user A's password is null: wrongPasswordKeepsTheWindowOpen logs
    // A in with an empty box.
    QStringList storedPasswords()
    {
        QStringList all;
        QSqlQuery q = data().cnn.exec("select 密码 from usertable where 密码 is not null");
        while (q.next())
            all.append(q.value(0).toString());
        return all;
    }
    SharedDatasets &data() { return m_program->data(); }
    // The casts assume that the windows built as loginForm and epassForm are these dialog types.
    LoginDialog &login() { return *static_cast<LoginDialog *>(m_program->windows->loginForm.get()); }
    UserDialog &users() { return *static_cast<UserDialog *>(m_program->windows->epassForm.get()); }
    // Shows the login window as start-up does, with user "A" preselected.
    void openLogin()
    {
        login().show();
        login().FormActivate();
    }
    // Sets the text directly, without key events; the user window tests type with keyClicks
    // instead.
    void typePassword(const QString &text)
    {
        login().upass->setText(text);
    }

    std::unique_ptr<RunningProgram> m_program;
};

// QtTest calls init before and cleanup after each test function, so every test starts with its own
// program and database and none sees another's rows.
void LoginTest::init()
{
    m_program = std::make_unique<RunningProgram>();
}

void LoginTest::cleanup()
{
    m_program.reset();
}

void LoginTest::passwordRules_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    // A null stored password accepts only an exactly empty box, so blanks are a mismatch. An empty
    // stored string accepts anything that trims to empty, control characters included.
    const QVariant null;
    QTest::newRow("null, empty box") << null << "" << true;
    QTest::newRow("null, blanks") << null << "  " << false;
    QTest::newRow("null, text") << null << "a" << false;
    QTest::newRow("empty text, empty box") << QVariant("") << "" << true;
    QTest::newRow("empty text, blanks") << QVariant("") << "   " << true;
    QTest::newRow("empty text, control characters") << QVariant("") << "\t\r\n" << true;
    // Plain passwords compare after trimming both sides; case and inner blanks still count.
    QTest::newRow("plain, same") << QVariant("abc") << "abc" << true;
    QTest::newRow("plain, blanks around") << QVariant("abc") << "  abc " << true;
    QTest::newRow("plain, control characters around") << QVariant("abc") << "\tabc\n" << true;
    QTest::newRow("plain stored with blanks") << QVariant(" abc  ") << "abc" << true;
    QTest::newRow("plain, other case") << QVariant("abc") << "ABC" << false;
    QTest::newRow("plain, inner blank") << QVariant("abc") << "a bc" << false;
    QTest::newRow("plain, empty box") << QVariant("abc") << "" << false;
    // Hashed values compare against the trimmed box, and hashed() trims as well, so "  Pa ss "
    // stored matches "Pa ss" but not "Pa  ss".
    const QVariant hashedAbc = PasswordCheck::hashed("abc", 1000);
    QTest::newRow("hashed, same") << hashedAbc << "abc" << true;
    QTest::newRow("hashed, blanks around") << hashedAbc << " abc\t" << true;
    QTest::newRow("hashed, other case") << hashedAbc << "Abc" << false;
    QTest::newRow("hashed, empty box") << hashedAbc << "" << false;
    const QVariant hashedInner = PasswordCheck::hashed("  Pa ss ", 1000);
    QTest::newRow("hashed inner blank kept") << hashedInner << "Pa ss" << true;
    QTest::newRow("hashed inner blank differs") << hashedInner << "Pa  ss" << false;
    const QVariant hashedEmpty = PasswordCheck::hashed("", 1000);
    QTest::newRow("hashed empty, blanks") << hashedEmpty << "  " << true;
    // A value shaped like a hash whose fields do not verify must give false rather than fail.
    QTest::newRow("damaged hash") << QVariant("pbkdf2-sha256$x$AAAA$AAAA") << "x" << false;
}

void LoginTest::passwordRules()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(PasswordCheck::matches(stored, typed), matches);
}

void LoginTest::loginWithTheRightPassword()
{
    // B gets a hashed password through a bound parameter, so this login has to verify a hash.
    data().cnn.exec("insert into usertable (用户, 密码) values ('B', :p)", {{"p", PasswordCheck::hashed("secret", 1000)}});
    openLogin();
    // Start-up preselects A in both the list and userqry; setKey then moves both to B.
    QCOMPARE(login().UID->currentText(), "A");
    QCOMPARE(data().userqry.value("用户").toString(), "A");
    login().UID->setKey("B");
    // Blanks around the password are trimmed before it is checked.
    typePassword(" secret ");
    login().loginbtnClick();
    QCOMPARE(login().result(), int(QDialog::Accepted));
    QVERIFY(m_program->prompter.shown.isEmpty());
    // The chosen user stays current for the notice.
    QCOMPARE(data().userqry.value("用户").toString(), "B");
}

void LoginTest::wrongPasswordKeepsTheWindowOpen()
{
    openLogin();
    // A's null password rejects a blank, so each attempt warns and leaves the window open with the
    // typed text kept.
    for (int attempt = 0; attempt < 3; ++attempt) {
        typePassword(" ");
        login().loginbtnClick();
        QVERIFY(login().isVisible());
    }
    QCOMPARE(m_program->prompter.shown.size(), 3);
    QCOMPARE(m_program->prompter.shown[0].text, "密码不正确,请重新输入!");
    QCOMPARE(m_program->prompter.shown[0].caption, "信息");
    QCOMPARE(m_program->prompter.shown[0].icon, Prompter::Icon::Warning);
    QCOMPARE(login().upass->text(), " ");
    // An empty box matches the null password and is accepted.
    typePassword("");
    login().loginbtnClick();
    QCOMPARE(login().result(), int(QDialog::Accepted));
}

void LoginTest::noUserChosenAsksForOne()
{
    // With no users the list is empty, and the login button must warn instead of accepting.
    data().cnn.exec("delete from usertable");
    openLogin();
    QVERIFY(login().UID->currentText().isEmpty());
    login().loginbtnClick();
    QCOMPARE(m_program->prompter.shown.size(), 1);
    QCOMPARE(m_program->prompter.shown[0].text, "请先选择用户ID!");
    QCOMPARE(m_program->prompter.shown[0].icon, Prompter::Icon::Warning);
    QVERIFY(login().isVisible());
}

void LoginTest::plainPasswordIsHashedAfterLogin()
{
    // The password is stored as plain text with blanks around it; typing it without the blanks
    // still matches.
    data().cnn.exec("update usertable set 密码=' old ' where 用户='A'");
    openLogin();
    typePassword("old");
    login().loginbtnClick();
    QCOMPARE(login().result(), int(QDialog::Accepted));
    // One stored row remains, now a hash that still accepts the same password: a successful login
    // replaces a plain password with its hash.
    const QStringList stored = storedPasswords();
    QCOMPARE(stored.size(), 1);
    QVERIFY(PasswordCheck::isHashed(stored[0]));
    QVERIFY(PasswordCheck::matches(stored[0], "old"));
}

void LoginTest::exitEndsWithoutData()
{
    MainWindow &main = m_program->main();
    // The zero-delay timer can fire only inside an event loop. The checks below therefore expect
    // show() to run the login window modally and to return once exit is clicked, leaving the main
    // window hidden, its data closed and its timer stopped.
    QTimer::singleShot(0, [this] { login().exitbtn->click(); });
    main.show();
    QVERIFY(!main.isVisible());
    QVERIFY(!main.data().titleqry.isOpen());
    QVERIFY(!main.Timer1->isActive());
    QVERIFY(m_program->prompter.shown.isEmpty());
}

void LoginTest::userWindowAddsAndSavesHashed()
{
    UserDialog &window = users();
    window.show();
    // Adding puts userqry into Insert state; the fields are then typed through real key events.
    window.addbtnClick();
    QCOMPARE(data().userqry.state(), Dataset::State::Insert);
    QTest::keyClicks(window.uedit, "B");
    QTest::keyClicks(window.pedit, " Pw1 ");
    window.savebtnClick();
    QSqlQuery named = data().cnn.exec("select count(*) from usertable where 用户='B'");
    QVERIFY(named.next());
    QCOMPARE(named.value(0).toInt(), 1);
    QCOMPARE(m_program->prompter.shown.last().text, "资料已保存!");
    QCOMPARE(m_program->prompter.shown.last().caption, "信息");
    QCOMPARE(m_program->prompter.shown.last().icon, Prompter::Icon::None);
    // Only B has a password, as A's stays null. The stored value is a hash, contains no trace of
    // the typed text, and matches it once the blanks are trimmed.
    const QStringList stored = storedPasswords();
    QCOMPARE(stored.size(), 1);
    QVERIFY(PasswordCheck::isHashed(stored[0]));
    QVERIFY(!stored[0].contains("Pw1"));
    QVERIFY(PasswordCheck::matches(stored[0], "Pw1"));
    // The box never shows the hash.
    QVERIFY(window.pedit->text().isEmpty());

    // Edit changes the password; the old hash is replaced, never shown.
    window.editbtnClick();
    // The box was empty after the save, so the new password is exactly "new". value(0) gives an
    // empty string if nothing was stored, which would fail the match.
    QTest::keyClicks(window.pedit, "new");
    window.savebtnClick();
    QVERIFY(PasswordCheck::matches(storedPasswords().value(0), "new"));
}

void LoginTest::userWindowDeletesOnlyOnYes()
{
    data().cnn.exec("insert into usertable (用户) values ('B')");
    UserDialog &window = users();
    window.show();
    // B was inserted after A, so last() makes it the row to delete.
    data().userqry.last();
    // Queued answers are taken one per question, in order: No first, then Yes.
    m_program->prompter.answers.enqueue(false);
    window.delbtnClick();
    QCOMPARE(m_program->prompter.shown.last().text, "您是否真的要删除这笔用户记录吗?");
    QCOMPARE(m_program->prompter.shown.last().buttons, Prompter::Buttons::YesNo);
    QSqlQuery before = data().cnn.exec("select count(*) from usertable");
    QVERIFY(before.next());
    // After the No answer both A and B remain.
    QCOMPARE(before.value(0).toInt(), 2);
    m_program->prompter.answers.enqueue(true);
    window.delbtnClick();
    QSqlQuery after = data().cnn.exec("select count(*) from usertable where 用户='B'");
    QVERIFY(after.next());
    QCOMPARE(after.value(0).toInt(), 0);
}

void LoginTest::pendingUserEditSurvivesClose()
{
    UserDialog &window = users();
    window.show();
    // Closing keeps userqry in Edit state with the typed password unsaved, so nothing is stored
    // yet.
    window.editbtnClick();
    QTest::keyClicks(window.pedit, "later");
    window.closebtn->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(data().userqry.state(), Dataset::State::Edit);
    QVERIFY(storedPasswords().isEmpty());
    // The next save of the user rows (here the notice's button) writes it, hashed.
    m_program->windows->tsForm->okbtnClick();
    const QStringList stored = storedPasswords();
    QCOMPARE(stored.size(), 1);
    QVERIFY(PasswordCheck::isHashed(stored[0]));
    QVERIFY(PasswordCheck::matches(stored[0], "later"));
}

void LoginTest::passwordBoxesShowStars()
{
    for (QLineEdit *box : {login().upass, users().pedit}) {
        // initFrom gives the style the box's own state, so the style hint reports the echo
        // character this box draws rather than a default.
        QStyleOptionFrame option;
        option.initFrom(box);
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(QChar(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, box)), QChar('*'));
    }
}

void LoginTest::userListIs120WideAndShowsLongNames()
{
    // The name is far wider than 120 pixels, so the popup must grow beyond the list.
    const QString longName = QStringLiteral("华东区域销售服务有限公司财务部出纳员");
    data().cnn.exec("insert into usertable (用户) values (:n)", {{"n", longName}});
    openLogin();
    // Widths are settled only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&login()));
    DbLookupComboBox *list = login().UID;
    QCOMPARE(list->width(), 120);
    list->showPopup();
    QWidget *popup = list->view()->window();
    // The popup may appear after a delay, so the check is retried until it shows.
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->width() > list->view()->fontMetrics().horizontalAdvance(longName));
    list->hidePopup();
    // Closes the login window so it does not outlive the test.
    login().exitbtnClick();
}

void LoginTest::unusableDatabaseIsShownOnceAndExitWorks_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("a foreign vexa.mdb") << false;
    QTest::newRow("a missing program folder") << true;
}

void LoginTest::unusableDatabaseIsShownOnceAndExitWorks()
{
    QFETCH(bool, folderMissing);
    // The windows are destroyed first so they can be built again against the broken database
    // below.
    m_program->windows.reset();
    if (folderMissing) {
        // VEXA_HOME points into a folder that does not exist; the other row overwrites the
        // database file with text that is no database.
        qputenv("VEXA_HOME", m_program->folder.file("gone").toUtf8());
    } else {
        QFile f(m_program->folder.file("vexa.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("some other program's file");
    }
    m_program->windows = std::make_unique<ProgramWindows>();
    ScriptedPrompter &prompter = m_program->prompter;
    // Building the windows reports the problem exactly once.
    QCOMPARE(prompter.shown.size(), 1);
    // The login window is activated again after every message; it stays quiet,
    // answers its buttons, and "&X 退出" ends it.
    QTimer::singleShot(0, [this] {
        // Three activations act as the repeats that follow each message, and none of them may add
        // a message.
        for (int i = 0; i < 3; ++i) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&login(), &activate);
        }
        // With no usable data no user can be chosen, so login warns, which makes the second
        // message; exit then rejects the dialog.
        login().loginbtn->click();
        login().exitbtn->click();
    });
    QCOMPARE(login().exec(), int(QDialog::Rejected));
    QCOMPARE(prompter.shown.size(), 2);
    QCOMPARE(prompter.shown[1].text, "请先选择用户ID!");
}

int runLoginTests(int argc, char **argv)
{
    LoginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_login.moc"
