// The controls of the slave-device table window SlaveInfoForm that the table's logic
// reads and fills; the window (src/ui) creates them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mxa {

class Timer;

inline constexpr int kSlaveRows = 16;

struct SlaveInfoControls {
    template <class W>
    using Row = std::array<W*, kSlaveRows>;

    QPointer<QWidget> SlaveInfoForm;
    Row<QLabel> Label6{};
    Row<QLineEdit> txtAddr{};
    Row<QComboBox> ComboSlave{};
    Row<QComboBox> ComboCommType{};
    Row<QLineEdit> txtScanTime{};
    Row<QLineEdit> txtScanNo{};
    QPushButton* Command1 = nullptr;  // "写入"
    QPushButton* Command2 = nullptr;  // "退出"
    Timer* CheckTimer = nullptr;
};

}  // namespace mxa
