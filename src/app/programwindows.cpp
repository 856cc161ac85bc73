#include "programwindows.h"

#include "jsform.h"
#include "logindialog.h"
#include "mainwindow.h"
#include "noticedialog.h"
#include "passwordcheck.h"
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
    PasswordCheck::hashOnPost(data.userqry);
    created(loginForm, (new LoginDialog(data)));
    created(form2, (new StandInWindow(QStringLiteral("Form2"), QStringLiteral("收款情况打印"))));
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
    created(qd1Form, (new StandInWindow(QStringLiteral("qd1Form"), QStringLiteral("清单"))));
    created(qd2Form, (new StandInWindow(QStringLiteral("qd2Form"), QStringLiteral("清单"))));
    created(qd3Form, (new StandInWindow(QStringLiteral("qd3Form"), QStringLiteral("清单"))));
    created(qd4form, (new StandInWindow(QStringLiteral("qd4form"), QStringLiteral("清单"))));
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
