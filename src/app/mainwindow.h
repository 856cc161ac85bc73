#pragma once

#include "shareddatasets.h"

#include <QMainWindow>

#include <memory>

class QDateEdit;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace vexa {

class InvoiceBrowserPage;
class InvoiceEntryPage;
class InvoicePrintCommands;
class LineImportAction;
class DbLineEdit;
class ProgramWindows;

// TForm1: the main window. It owns the connection and the shared datasets,
// runs the login when first shown, opens the datasets on every activation,
// shows the notice after login, applies the Enter rule and asks to save
// pending edits when it closes.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static const QString kCaption;

    MainWindow();
    ~MainWindow() override;

    // The other windows, once they exist (they are created after this one).
    void setWindows(ProgramWindows *windows) { m_windows = windows; }
    SharedDatasets &data() { return m_data; }
    // The invoice commands of the print menu, with fpprn.
    InvoicePrintCommands &printCommands() { return *m_printCommands; }

    // Event handlers, public so tests can drive them as the events would.
    void FormCreate();
    bool FormShow();
    void FormActivate();
    void Timer1Timer();
    void exitbtnClick();
    void lcEditChange(const QString &text);
    // "&M商品": the goods register, for maintenance.
    void BitBtn1Click();

    int noticeTicks() const { return m_noticeTicks; }

    // Toolbar and pages.
    QLineEdit *lcEdit;
    QPushButton *addbtn;
    QPushButton *copybtn;
    QPushButton *savebtn;
    QPushButton *delbtn;
    QPushButton *prnbtn;
    QPushButton *spbtn;
    QPushButton *helpbtn;
    QPushButton *exitbtn;
    QTabWidget *PageControl1;
    InvoiceEntryPage *entryPage;
    // Parts of the entry page that the window's own handlers use.
    QWidget *headerPanel;
    QWidget *linesPanel;
    QWidget *footerPanel;
    QDateEdit *kp;
    InvoiceBrowserPage *browser;
    QProgressBar *pgb;
    QMenu *PopupMenu2;
    QMenu *PopupMenu3;
    QTimer *Timer1;

protected:
    void setVisible(bool visible) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createToolbar();
    QWidget *createDetailPage();
    void createMenus();
    void connectEntryPage();
    void showGoodsRegister(const QString &mode);
    bool FormKeyPress(QKeyEvent *event);
    bool FormClose();
    template <typename Window>
    void showModal(std::unique_ptr<Window> ProgramWindows::*window);
    void openHelp();
    void startCalculator();

    SharedDatasets m_data;
    ProgramWindows *m_windows = nullptr;
    std::unique_ptr<InvoicePrintCommands> m_printCommands;
    std::unique_ptr<LineImportAction> m_lineImport;
    int m_noticeTicks = 0;
    bool m_loginDone = false;
    bool m_leaving = false;
};

} // namespace vexa
