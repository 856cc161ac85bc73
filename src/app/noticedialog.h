#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vexa {

class DbCheckBox;
class SharedDatasets;

// TtsForm: the notice shown a few seconds after login and from "关于". Its
// check box edits the current user's 提示; "&T确定" saves that row.
class NoticeDialog : public QDialog
{
    Q_OBJECT

public:
    NoticeDialog(SharedDatasets &data, QWidget *parent = nullptr);

    QLabel *noticeLabel;
    DbCheckBox *dontShowBox;
    QPushButton *okbtn;

    void okbtnClick();

private:
    SharedDatasets &m_data;
};

} // namespace vexa
