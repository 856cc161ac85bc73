#include "mainwindow.h"

#include "busynotice.h"
#include "dbgrid.h"
#include "errorguard.h"
#include "helpdocument.h"
#include "invoicebrowserpage.h"
#include "invoicesearch.h"
#include "invoiceentrypage.h"
#include "invoiceheaderpanel.h"
#include "invoicelinespanel.h"
#include "invoicesellerpanel.h"
#include "invoiceprintcommands.h"
#include "lineimportaction.h"
#include "noticedialog.h"
#include "programwindows.h"
#include "prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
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
    // As narrow as the caption allows, so the strip leaves the page tabs
    // their room at 1024 pixels.
    QString caption = text;
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(caption.remove(QLatin1Char('&'))) + 18);
    return button;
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
    connect(browser, &InvoiceBrowserPage::invoicePageRequested, this, [this] { PageControl1->setCurrentIndex(0); });
    // The toolbar strip runs along the top edge, right of the page tabs.
    PageControl1->setCornerWidget(createToolbar(), Qt::TopRightCorner);
    setCentralWidget(PageControl1);

    pgb = new QProgressBar(this);
    pgb->setObjectName(QStringLiteral("pgb"));
    // Empty until an import runs, and drawn as a bar with its percentage, so
    // it does not pass for an empty text box.
    pgb->setRange(0, 100);
    pgb->setValue(0);
    pgb->setTextVisible(true);
    pgb->setFixedWidth(360);
    statusBar()->addWidget(pgb);

    m_printCommands = std::make_unique<InvoicePrintCommands>(m_data, this);
    createMenus();
    connectEntryPage();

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
    lcEdit->setMinimumWidth(110);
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
    connect(spbtn, &QPushButton::clicked, this, &MainWindow::BitBtn1Click);
    connect(exitbtn, &QPushButton::clicked, this, &MainWindow::exitbtnClick);
    connect(lcEdit, &QLineEdit::textChanged, this, &MainWindow::lcEditChange);
    return bar;
}

QWidget *MainWindow::createDetailPage()
{
    entryPage = new InvoiceEntryPage(m_data, this);
    headerPanel = entryPage->headerPanel;
    linesPanel = entryPage->linesPanel;
    footerPanel = entryPage->footerPanel;
    kp = entryPage->headerPanel->kp;
    return entryPage;
}

// The whole-invoice commands work on the page "发票明细", which they show.
void MainWindow::connectEntryPage()
{
    const auto onEntryPage = [this](void (InvoiceEntryPage::*command)()) {
        return [this, command] {
            PageControl1->setCurrentWidget(entryPage);
            (entryPage->*command)();
        };
    };
    connect(addbtn, &QPushButton::clicked, this, onEntryPage(&InvoiceEntryPage::addInvoice));
    connect(copybtn, &QPushButton::clicked, this, onEntryPage(&InvoiceEntryPage::copyInvoice));
    connect(savebtn, &QPushButton::clicked, this, onEntryPage(&InvoiceEntryPage::saveInvoice));
    connect(delbtn, &QPushButton::clicked, this, onEntryPage(&InvoiceEntryPage::deleteInvoice));
    // Beside the buttons' Alt keys, the usual keys of such commands.
    for (auto [keys, button] : {std::pair{QKeySequence(QKeySequence::New), addbtn},
                                std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), copybtn},
                                std::pair{QKeySequence(QKeySequence::Save), savebtn},
                                std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), delbtn}}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        button->setToolTip(keys.toString(QKeySequence::NativeText));
    }
    connect(entryPage, &InvoiceEntryPage::buyerRegisterRequested, this, [this] { showModal(&ProgramWindows::ghdwform); });
    connect(entryPage, &InvoiceEntryPage::sellerRegisterRequested, this, [this] { showModal(&ProgramWindows::xhdwform); });
    connect(entryPage, &InvoiceEntryPage::goodsRegisterRequested, this, &MainWindow::showGoodsRegister);
    // One line import for the window's life: its chooser remembers the last sheet.
    m_lineImport = std::make_unique<LineImportAction>(m_data, pgb);
    connect(entryPage, &InvoiceEntryPage::lineImportRequested, this, [this] { guarded([&] { m_lineImport->run(); }); });
}

void MainWindow::BitBtn1Click()
{
    showGoodsRegister(QStringLiteral("xg"));
}

// The register reads its mode from the property "cz": "xz" picks into the
// current line, "xg" only maintains the register.
void MainWindow::showGoodsRegister(const QString &mode)
{
    if (m_windows && m_windows->spForm)
        m_windows->spForm->setProperty("cz", mode);
    showModal(&ProgramWindows::spForm);
}

void MainWindow::createMenus()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const QString divider(54, QLatin1Char('-'));
    using Commands = InvoicePrintCommands;
    const std::pair<QString, void (Commands::*)()> invoiceEntries[] = {
        {QStringLiteral("1. 发票套打 (108/112/二维码)"), &Commands::N9Click},
        {QStringLiteral("2. 发票套打 (108/112/二维码) 位置、字体、字号调整"), &Commands::N8Click},
        {QStringLiteral("3. A4打印 (108/112/二维码)"), &Commands::A41Click},
        {QStringLiteral("4. A4打印 (108/112/二维码) 位置、字体、字号调整"), &Commands::A42Click},
        {divider, nullptr},
        {QStringLiteral("5. 发票套打 (84)"), &Commands::N5108S1Click},
        {QStringLiteral("6. 发票套打 (84) 位置、字体、字号调整 "), &Commands::N2108T1Click},
        {QStringLiteral("7. A4打印 (84)"), &Commands::N7A4108U1Click},
        {QStringLiteral("8. A4打印 (84) 位置、字体、字号调整 "), &Commands::N8A4108A4V1Click},
        {divider, nullptr},
    };
    // The dividers are ordinary entries that do nothing.
    for (const auto &[caption, handler] : invoiceEntries) {
        QAction *action = PopupMenu2->addAction(caption);
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { (m_printCommands.get()->*handler)(); });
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
    // The sales lists of the current invoice, for lines beyond the form's eight.
    QAction *collection = PopupMenu2->actions().last();
    const std::pair<QString, SalesListKind> salesLists[] = {
        {QStringLiteral("销售货物或者提供应税劳务清单打印(本发票全部货物)"), SalesListKind::GoodsAndServices},
        {QStringLiteral("增值税专用发票销货清单打印(本发票全部货物)"), SalesListKind::SpecialInvoice},
    };
    for (const auto &[caption, kind] : salesLists) {
        auto *action = new QAction(caption, PopupMenu2);
        PopupMenu2->insertAction(collection, action);
        connect(action, &QAction::triggered, this, [this, kind] { m_printCommands->printSalesList(kind); });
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
    HelpDocument::open();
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
    // still comes up, without data. Bringing a large older file up to date
    // takes a while, and the window says so meanwhile.
    BusyNotice upgrading;
    m_data.cnn.onUpgrade([&](bool running) {
        if (running)
            upgrading.show(QStringLiteral("正在把数据文件“%1”更新为本版本的格式，文件较大时需要几分钟，请稍候……")
                               .arg(QDir::toNativeSeparators(m_data.cnn.fileName())));
        else
            upgrading.close();
    });
    guarded([this] { m_data.openDatabase(); });
    m_data.cnn.onUpgrade({});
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

void MainWindow::lcEditChange(const QString &text)
{
    guarded([&] { searchInvoices(m_data, text); });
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
    QWidget *focus = QApplication::focusWidget();
    if (auto *grid = qobject_cast<DbGrid *>(focus)) {
        // In a grid Enter moves one column right, wrapping to the first; the
        // grid then handles the key as well.
        grid->selectNextColumn();
        return false;
    }
    // In a cell being edited Enter keeps the value and moves on to the next
    // column, as in a spreadsheet; the grid keeps the focus.
    for (QWidget *w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<DbGrid *>(w)) {
            grid->setFocus(); // the cell editor writes its value as it loses the focus
            grid->selectNextColumn();
            return true;
        }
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
