// The controls of the main window Form1 that the program's logic reads and writes, by
// the names the window gives them. The window creates them and fills this table.
#pragma once

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace mxa {

struct Form1Controls {
    QWidget* Form1 = nullptr;

    // Link choice and connection.
    std::array<QRadioButton*, 2> optComm{};  // 0 "串行通信", 1 "网络通信"
    QComboBox* ComPort = nullptr;
    QPushButton* StartRun = nullptr;          // "通讯开始"
    QPushButton* cmdStop = nullptr;           // "停止通讯"
    QPushButton* cmdPause = nullptr;          // "暂停" / "继续"
    QPushButton* cmdGetSys = nullptr;         // "取参数"
    QPushButton* cmdESC = nullptr;            // "退出ESC"

    // Status line, counters, clock.
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;  // silence expiries
    QLineEdit* Text4 = nullptr;  // replies
    QLabel* NowDis = nullptr;

    // Device identity.
    QLineEdit* txtDevID = nullptr;
    QLineEdit* txtPD_Tag = nullptr;

    // The device's two serial ports: parity, data bits, stop bits, baud, protocol,
    // master/slave, packet interval.
    std::array<QComboBox*, 2> Combo6{};
    std::array<QComboBox*, 2> Combo7{};
    std::array<QComboBox*, 2> Combo8{};
    std::array<QComboBox*, 2> Combo9{};
    std::array<QComboBox*, 2> Combo10{};
    std::array<QComboBox*, 2> ComboMS{};
    std::array<QLineEdit*, 2> txt_RSDataTime{};
    // Slave polling of the second port.
    QLineEdit* Text_ErrorTimeComm2 = nullptr;
    QLineEdit* Text_InterTimeComm2 = nullptr;
    QLineEdit* Text_WaitTimeComm2 = nullptr;

    QComboBox* ComboCold = nullptr;
    QComboBox* ComboADRate = nullptr;
    QComboBox* ComboADRate1 = nullptr;

    // Analogue output types.
    std::array<QComboBox*, 8> ComboType2{};
    QRadioButton* OpAqSingle = nullptr;
    QRadioButton* OpAqUnion = nullptr;
    QPushButton* bt_ReadAQType = nullptr;

    QPushButton* cmdReclock = nullptr;
    QPushButton* cmdWriteprj = nullptr;
    QPushButton* bt_CheckRAM = nullptr;
    QPushButton* Cmd_TestZigbee = nullptr;
    QPushButton* cmdSave = nullptr;  // "保存镜像"
    QPushButton* cmdRead = nullptr;  // "浏览镜像"

    QProgressBar* ProgressBar = nullptr;
    QLabel* lb_ProgProc = nullptr;
};

}  // namespace mxa
