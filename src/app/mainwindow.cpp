#include "mainwindow.h"

#include "dbgrid.h"
#include "dblineedit.h"
#include "errorguard.h"
#include "invoicebrowserpage.h"
#include "noticedialog.h"
#include "programfolder.h"
#include "programwindows.h"
#include "prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vexa {

const QString MainWindow::kCaption =
    QStringLiteral("澄枫发票、销货清单打印软件V3.6 专业版    使用前请先看帮助说明");

namespace {

QPushButton *toolButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QWidget *panel(const QString &name, int height, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    if (height > 0)
        widget->setFixedHeight(height);
    return widget;
}

} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(15);
    setFont(font);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createDetailPage(), QStringLiteral("发票明细"));
    browser = new InvoiceBrowserPage(m_data, this);
    PageControl1->addTab(browser, QStringLiteral("发票浏览"));
    // The toolbar strip runs along the top edge, right of the page tabs.
    PageControl1->setCornerWidget(createToolbar(), Qt::TopRightCorner);
    setCentralWidget(PageControl1);

    pgb = new QProgressBar(this);
    pgb->setObjectName(QStringLiteral("pgb"));
    pgb->setTextVisible(false);
    statusBar()->addWidget(pgb, 1);

    createMenus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);

    // The window sees every key press before the focused control does.
    qApp->installEventFilter(this);
    FormCreate();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

QWidget *MainWindow::createToolbar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *findLabel = new QLabel(QStringLiteral("查找:"), bar);
    lcEdit = new QLineEdit(bar);
    lcEdit->setObjectName(QStringLiteral("lcEdit"));
    lcEdit->setMinimumWidth(160);
    findLabel->setBuddy(lcEdit);
    layout->addWidget(findLabel);
    layout->addWidget(lcEdit);

    addbtn = toolButton(QStringLiteral("addbtn"), QStringLiteral("&A 增加"), bar);
    copybtn = toolButton(QStringLiteral("copybtn"), QStringLiteral("&C 复制"), bar);
    savebtn = toolButton(QStringLiteral("savebtn"), QStringLiteral("&S 保存"), bar);
    delbtn = toolButton(QStringLiteral("delbtn"), QStringLiteral("&D 删除"), bar);
    prnbtn = toolButton(QStringLiteral("prnbtn"), QStringLiteral("&P 打印"), bar);
    spbtn = toolButton(QStringLiteral("spbtn"), QStringLiteral("&M商品"), bar);
    helpbtn = toolButton(QStringLiteral("helpbtn"), QStringLiteral("&H 帮助"), bar);
    exitbtn = toolButton(QStringLiteral("exitbtn"), QStringLiteral("&X 退出"), bar);
    for (QPushButton *b : {addbtn, copybtn, savebtn, delbtn, prnbtn, spbtn, helpbtn, exitbtn})
        layout->addWidget(b);

    connect(prnbtn, &QPushButton::clicked, this, [this] { PopupMenu2->popup(QCursor::pos()); });
    connect(helpbtn, &QPushButton::clicked, this, [this] { PopupMenu3->popup(QCursor::pos()); });
    // The print menu is also the right-click menu of the print and help buttons.
    for (QPushButton *b : {prnbtn, helpbtn}) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [this] { PopupMenu2->popup(QCursor::pos()); });
    }
    connect(spbtn, &QPushButton::clicked, this, [this] {
        // Maintenance mode: a double-click in the register picks nothing.
        if (m_windows && m_windows->spForm)
            m_windows->spForm->setProperty("cz", QStringLiteral("xg"));
        showModal(&ProgramWindows::spForm);
    });
    connect(exitbtn, &QPushButton::clicked, this, &MainWindow::exitbtnClick);
    return bar;
}

QWidget *MainWindow::createDetailPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    headerPanel = panel(QStringLiteral("headerPanel"), 177, page);
    auto *header = new QHBoxLayout(headerPanel);
    kp = new QDateEdit(QDate::currentDate(), headerPanel);
    kp->setObjectName(QStringLiteral("kp"));
    kp->setCalendarPopup(true);
    kp->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    header->addWidget(new QLabel(QStringLiteral("开票日期："), headerPanel));
    header->addWidget(kp);
    header->addStretch();

    linesPanel = panel(QStringLiteral("linesPanel"), 320, page);
    auto *lines = new QVBoxLayout(linesPanel);
    lines->setContentsMargins(4, 0, 4, 2);
    lines->addStretch(1);
    auto *totals = new QHBoxLayout;
    jedx = new DbLineEdit(linesPanel);
    jedx->setObjectName(QStringLiteral("jedx"));
    jedx->bind(&m_data.titledst, QStringLiteral("大写金额"));
    xxje = new DbLineEdit(linesPanel);
    xxje->setObjectName(QStringLiteral("xxje"));
    xxje->bind(&m_data.titledst, QStringLiteral("小写金额"));
    for (DbLineEdit *box : {jedx, xxje}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    totals->addWidget(new QLabel(QStringLiteral("价税合计(大写)："), linesPanel));
    totals->addWidget(jedx, 3);
    totals->addWidget(new QLabel(QStringLiteral("小写："), linesPanel));
    totals->addWidget(xxje, 1);
    lines->addLayout(totals);

    footerPanel = panel(QStringLiteral("footerPanel"), 0, page);
    layout->addWidget(headerPanel);
    layout->addWidget(linesPanel);
    layout->addWidget(footerPanel, 1);
    return page;
}

void MainWindow::createMenus()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const QString divider(54, QLatin1Char('-'));
    // The invoice print commands (1 to 8) arrive with the print feature.
    for (const QString &caption : {QStringLiteral("1. 发票套打 (108/112/二维码)"),
                                   QStringLiteral("2. 发票套打 (108/112/二维码) 位置、字体、字号调整"),
                                   QStringLiteral("3. A4打印 (108/112/二维码)"),
                                   QStringLiteral("4. A4打印 (108/112/二维码) 位置、字体、字号调整"), divider,
                                   QStringLiteral("5. 发票套打 (84)"), QStringLiteral("6. 发票套打 (84) 位置、字体、字号调整 "),
                                   QStringLiteral("7. A4打印 (84)"), QStringLiteral("8. A4打印 (84) 位置、字体、字号调整 "), divider}) {
        QAction *action = PopupMenu2->addAction(caption);
        action->setEnabled(caption == divider);
    }
    struct Entry { const char *caption; std::unique_ptr<QDialog> ProgramWindows::*window; };
    static const Entry entries[] = {
        {"9.  销售货物或者提供应税劳务清单(24cmX28cm 有孔)", &ProgramWindows::qd1Form},
        {"10. 销售货物或者提供应税劳务清单(A4)", &ProgramWindows::qd2Form},
        {"11. 增值税应税货物或劳务销货清单打印(A4)", &ProgramWindows::qd3Form},
        {"12. 增值税专用发票销货清单打印(套打)", &ProgramWindows::qd4form},
        {"13. 收款情况打印", &ProgramWindows::form2},
    };
    for (const Entry &entry : entries) {
        connect(PopupMenu2->addAction(QString::fromUtf8(entry.caption)), &QAction::triggered, this,
                [this, window = entry.window] { showModal(window); });
    }

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    connect(PopupMenu3->addAction(QStringLiteral("帮助")), &QAction::triggered, this, &MainWindow::openHelp);
    connect(PopupMenu3->addAction(QStringLiteral("用户管理")), &QAction::triggered, this,
            [this] { showModal(&ProgramWindows::epassForm); });
    connect(PopupMenu3->addAction(QStringLiteral("计算器")), &QAction::triggered, this, &MainWindow::startCalculator);
    connect(PopupMenu3->addAction(QStringLiteral("价税计算")), &QAction::triggered, this,
            [this] { showModal(&ProgramWindows::jsForm); });
    connect(PopupMenu3->addAction(QStringLiteral("关于")), &QAction::triggered, this,
            [this] { showModal(&ProgramWindows::tsForm); });
}

template <typename Window>
void MainWindow::showModal(std::unique_ptr<Window> ProgramWindows::*window)
{
    // The other windows exist once start-up has created them all.
    if (m_windows && (m_windows->*window))
        (m_windows->*window)->exec();
}

void MainWindow::openHelp()
{
    // Opened with the desktop's application for the document; a missing
    // document or application is not reported.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramFolder::file(QStringLiteral("help.doc"))));
}

void MainWindow::startCalculator()
{
    for (const char *name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            QProcess::startDetached(program, {});
            return;
        }
    }
}

void MainWindow::FormCreate()
{
    m_noticeTicks = 0;
    // A database that cannot be opened is reported here, once; the window
    // still comes up, without data.
    guarded([this] { m_data.openDatabase(); });
}

bool MainWindow::FormShow()
{
    if (m_windows && m_windows->loginForm && m_windows->loginForm->exec() != QDialog::Accepted)
        return false;
    Timer1->start();
    return true;
}

void MainWindow::setVisible(bool visible)
{
    const bool firstShow = visible && !m_loginDone;
    if (firstShow) {
        m_loginDone = true;
        if (!FormShow()) {
            // "&X 退出" at login: the program ends without showing any data.
            m_leaving = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
    }
    QMainWindow::setVisible(visible);
    if (firstShow) {
        // After the login the main window comes to the front and is activated,
        // which opens the datasets.
        raise();
        activateWindow();
    }
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_loginDone && !m_leaving)
        FormActivate();
    return QMainWindow::event(event);
}

void MainWindow::FormActivate()
{
    // The failure to open the database was shown at start; repeating it on
    // every activation would bring the message back each time it is closed.
    if (!m_data.cnn.isOpen())
        return;
    guarded([this] {
        m_data.titleqry.open();
        m_data.detailqry.open();
        // Only the picker is reset; the stored invoice date stays as it is.
        const QSignalBlocker quiet(kp);
        kp->setDate(QDate::currentDate());
        m_data.ghqry.open();
        m_data.xhqry.open();
        m_data.fpdzqry.open();
        m_data.spqry.open();
    });
}

void MainWindow::Timer1Timer()
{
    ++m_noticeTicks;
    if (m_noticeTicks != 5)
        return;
    Timer1->stop();
    // A null flag is not false: no notice for it.
    const QVariant dontShow = m_data.userqry.value(QStringLiteral("提示"));
    if (!dontShow.isNull() && !dontShow.toBool())
        showModal(&ProgramWindows::tsForm);
}

void MainWindow::exitbtnClick()
{
    close();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == this)
            return FormKeyPress(static_cast<QKeyEvent *>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::FormKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (auto *grid = qobject_cast<DbGrid *>(QApplication::focusWidget())) {
        // In a grid Enter moves one column right, wrapping to the first; the
        // grid then handles the key as well.
        grid->selectNextColumn();
        return false;
    }
    // Anywhere else Enter acts as Tab, and never breaks a line.
    focusNextPrevChild(true);
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_leaving || FormClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::FormClose()
{
    if (!m_data.titleqry.isEditing() && !m_data.detailqry.isEditing())
        return true;
    if (!Prompter::instance().ask(QStringLiteral("您修改了这笔记录,要保存吗?"), QStringLiteral("信息")))
        return true;
    // The header first, so that a new header has its cid before its lines are written.
    // A failed save keeps the window open, so the operator's entry is not lost.
    return guarded([this] {
        m_data.titleqry.save();
        m_data.detailqry.save();
    });
}

} // namespace vexa
