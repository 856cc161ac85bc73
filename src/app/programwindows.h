#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace vexa {

class MainWindow;
class NoticeDialog;
class SharedDatasets;

// Every window of the program, created once at start in a fixed order (the
// main window first, which opens the database) and kept until exit.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();

    std::unique_ptr<MainWindow> form1;
    std::unique_ptr<QDialog> loginForm;
    std::unique_ptr<QDialog> form2;
    std::unique_ptr<QDialog> ghdwform;
    std::unique_ptr<QDialog> xhdwform;
    std::unique_ptr<QWidget> setfpForm;
    std::unique_ptr<QDialog> spForm;
    std::unique_ptr<QDialog> jsForm;
    std::unique_ptr<NoticeDialog> tsForm;
    std::unique_ptr<QDialog> epassForm;
    std::unique_ptr<QDialog> qd1Form;
    std::unique_ptr<QDialog> qd2Form;
    std::unique_ptr<QDialog> qd3Form;
    std::unique_ptr<QDialog> qd4form;

    // Object names of the windows in the order they were created.
    QStringList creationOrder;

private:
    template <typename T, typename U>
    void created(std::unique_ptr<T> &slot, U *window);
};

} // namespace vexa
