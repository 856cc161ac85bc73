/*
 * Creates every window of the program in a fixed order and records each object name in
 * creationOrder. Teardown keeps the main window, which holds the datasets, alive until last. The
 * main window is made first and hands its SharedDatasets and progress bar to the windows made
 * after it. The hash hook goes onto userqry before any window that posts users exists.
 */
#include "programwindows.h"

#include "collectionreportdialog.h"
#include "jsform.h"
#include "logindialog.h"
#include "mainwindow.h"
#include "noticedialog.h"
#include "passwordcheck.h"
#include "samplelistwindow.h"
#include "standinwindow.h"
#include "tghdwform.h"
#include "tspform.h"
#include "txhdwform.h"
#include "userdialog.h"

namespace vexa {

template <typename T, typename U>
void ProgramWindows::created(std::unique_ptr<T> &slot, U *window)
{
    slot.reset(window);
    creationOrder.append(window->objectName());
}

ProgramWindows::ProgramWindows()
{
    // The main window comes first: it opens the database the others work on.
    created(form1, new MainWindow);
    SharedDatasets &data = form1->data();
    // Installed before the login and user dialogs exist, so every post of userqry stores a hash.
    PasswordCheck::hashOnPost(data.userqry);
    created(loginForm, (new LoginDialog(data)));
    created(form2, new CollectionReportDialog(data));
    created(ghdwform, new Tghdwform(data, form1->pgb));
    created(xhdwform, new Txhdwform(data, form1->pgb));
    // Holds the print line buffer; it is never shown.
    auto *setfp = new QWidget;
    setfp->setObjectName(QStringLiteral("setfpForm"));
    setfp->setWindowTitle(QStringLiteral("发票打印设置"));
    created(setfpForm, setfp);
    created(spForm, new TSpForm(data, form1->pgb));
    created(jsForm, new JsForm);
    created(tsForm, new NoticeDialog(data));
    created(epassForm, new UserDialog(data));
    using List = SalesListKind;
    created(qd1Form, new SampleListWindow(QStringLiteral("qd1Form"), List::GoodsAndServices, 400));
    created(qd2Form, new SampleListWindow(QStringLiteral("qd2Form"), List::GoodsAndServices, 400));
    created(qd3Form, new SampleListWindow(QStringLiteral("qd3Form"), List::TaxableGoods, 288));
    created(qd4form, new SampleListWindow(QStringLiteral("qd4form"), List::SpecialInvoice, 448));
    // Handed over last, once every slot is filled.
    form1->setWindows(this);
}

ProgramWindows::~ProgramWindows()
{
    // The other windows work on the main window's datasets: they go first.
    for (auto *slot : {&qd4form, &qd3Form, &qd2Form, &qd1Form, &epassForm, &jsForm, &spForm, &xhdwform, &ghdwform, &form2, &loginForm})
        slot->reset();
    tsForm.reset();
    setfpForm.reset();
    form1.reset();
}

} // namespace vexa
