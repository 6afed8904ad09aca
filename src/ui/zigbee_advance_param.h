// The modal dialog "Zigbee高级参数配置" (ZigbeeAdvanceParam) with the four Zigbee timing
// values, and the main window's button "高级参数" that opens it and writes the whole
// Zigbee block once the dialog is confirmed.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace mxa {

class App;

class ZigbeeAdvanceParam : public QDialog {
    Q_OBJECT
public:
    // Created on first use; "确定" and "取消" hide it, its close box destroys it.
    ZigbeeAdvanceParam(App& app, QWidget* parent);

    void Cmd_Ok_Click();
    void Cmd_Cancel_Click();

    QGroupBox* Frame1 = nullptr;
    // Text1..Text4: read interval, write interval, maximum waiting time, self-check time.
    std::array<QLineEdit*, 4> Text{};
    QPushButton* Cmd_Ok = nullptr;
    QPushButton* Cmd_Cancel = nullptr;
    // The result for the caller, never visible: "1" after a confirmed "确定", "0" otherwise.
    QLineEdit* Text5 = nullptr;

    // Whether the last showing ended through the title-bar close box, which destroys the
    // dialog (the caller deletes it).
    bool closedWithBox() const { return closed_with_box_; }

protected:
    // Esc and the close box count as "取消".
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Text_Change(int box);

    App& app_;
    bool closed_with_box_ = false;
};

// "高级参数": fills the dialog from the Zigbee set, shows it modal and, when it was
// confirmed, hands its four values to the write. dialog holds the window between uses.
void Cmd_Advance_Click(App& app, QPointer<ZigbeeAdvanceParam>& dialog, QWidget* parent);

}  // namespace mxa
