// The controls of the main window Form1 that the program's logic reads and writes, by
// the names the window gives them. The window creates them and fills this table.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QWidget;

namespace mxa {

// A lamp is a small label whose back colour (set_back_color) is its state.
using Lamp = QLabel;

struct Form1Controls {
    QWidget* Form1 = nullptr;

    // Link choice and connection.
    std::array<QRadioButton*, 2> optComm{};  // 0 "串行通信", 1 "网络通信"
    QComboBox* ComPort = nullptr;
    QComboBox* cmbDevice = nullptr;            // addresses of the devices heard; hidden until one is
    QPushButton* StartRun = nullptr;           // "通讯开始"
    QPushButton* cmdStop = nullptr;            // "停止通讯"
    QPushButton* cmdPause = nullptr;           // "暂停" / "继续"
    QPushButton* cmdGetSys = nullptr;          // "取参数"
    QPushButton* cmdSetPara = nullptr;         // "置参数(F7)"
    QPushButton* cmdESC = nullptr;             // "退出ESC"
    QPushButton* Command2 = nullptr;           // "取参数", hidden and disabled for good

    // Status line, counters, progress, clock.
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;  // silence expiries
    QLineEdit* Text4 = nullptr;  // replies
    QProgressBar* ProgressBar = nullptr;
    QLabel* lb_ProgProc = nullptr;
    QLabel* NowDis = nullptr;

    // Device information ("主设备信息").
    QLineEdit* lblNUM = nullptr;  // product serial number (a text box despite its name)
    QLineEdit* txtSeries = nullptr;
    QLineEdit* txtDeviceType = nullptr;
    QLabel* lblVersion = nullptr;
    QLineEdit* txtInnerVersion = nullptr;
    QLabel* lb_BookNo = nullptr;  // "Boot: x.y"
    QLineEdit* txtModuleAddr = nullptr;
    QLineEdit* txt_HardAddr = nullptr;
    QLineEdit* txtCellPressure = nullptr;
    QLineEdit* txtDevID = nullptr;
    QLineEdit* txtPD_Tag = nullptr;
    std::array<QLineEdit*, 4> txtIp{};
    QLineEdit* uPortTxt = nullptr;
    QLineEdit* cpuTxt = nullptr;
    QDateEdit* datePicker = nullptr;  // production date
    QTimeEdit* timePicker = nullptr;  // production time
    QLineEdit* txtDIPrevent = nullptr;
    QLineEdit* txtTempComp = nullptr;  // "冷校准"
    QComboBox* ComboCold = nullptr;    // "温度补偿"
    QLineEdit* txtPallTime = nullptr;  // "STB宽度"
    QComboBox* ComboADRate = nullptr;
    QComboBox* ComboADRate1 = nullptr;
    // Slave polling of the first port and slave self-recovery.
    QLineEdit* txtSubErr = nullptr;
    QLineEdit* txtSubcommIntv = nullptr;
    QLineEdit* txtSubWaitTime = nullptr;
    QLineEdit* ScanCtrl = nullptr;
    QLineEdit* ScanInterval = nullptr;

    // Flash-error lamps and the buttons that open the configuration pages ("Flash参数指示").
    std::array<Lamp*, 16> shpFlash{};
    QPushButton* bt_Ctrl = nullptr;    // "控制"
    QPushButton* bt_SM = nullptr;      // "SM"
    QPushButton* bt_Resend = nullptr;  // "转发"
    QPushButton* bt_Rongyu = nullptr;  // "冗余"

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

    // MAC address (Frame12), gateway and subnet mask.
    QGroupBox* Frame12 = nullptr;
    std::array<QLineEdit*, 6> txt_MAC{};
    std::array<QRadioButton*, 2> ophandornot{};  // 0 "手动MAC", 1 "自动MAC"
    QPushButton* bt_MAC = nullptr;               // "修改MAC"
    std::array<QLineEdit*, 4> txtGate{};
    std::array<QLineEdit*, 4> txtSubNet{};
    QPushButton* bt_NetGate = nullptr;  // "下载网关信息"

    // Real-time clock ("实时时钟").
    QDateEdit* clkDate = nullptr;
    QTimeEdit* clkTime = nullptr;
    QComboBox* Combo_WeekDay = nullptr;
    QPushButton* cmdReclock = nullptr;   // "读取"
    QPushButton* cmdWrclock = nullptr;   // "设置"
    QPushButton* cmdNowclock = nullptr;  // "初始化"

    // Channel settings (Frame2): the grid and the calibration rows of the 8 AI channels.
    QGroupBox* Frame2 = nullptr;
    // 0..7 live values, 11..18 zero points, 22..29 full-scale points; 8..10 and 19..21
    // do not exist and stay nullptr.
    std::array<QLineEdit*, 30> ChnlDis{};
    std::array<QLineEdit*, 8> prjTxt{};
    std::array<QLineEdit*, 8> txt_LeiCkeck{};
    std::array<QComboBox*, 8> ChnlSensor{};
    std::array<QPushButton*, 8> cmdChnlEnable{};
    std::array<QLineEdit*, 8> txt_AIUp{};
    std::array<QLineEdit*, 8> txt_AIDown{};
    QLineEdit* Text_Average = nullptr;
    QRadioButton* opSingle = nullptr;  // "单独"
    QRadioButton* opUnion = nullptr;   // "统一"
    QPushButton* Command3 = nullptr;   // "设 置"
    QPushButton* cmdWriteprj = nullptr;            // "校  准"
    QPushButton* Cmd_LeiCheck = nullptr;           // "内部校准"
    QPushButton* Cmd_Wtite_Temprature = nullptr;   // "计算写入"
    QPushButton* cmd_ReadAIWarning = nullptr;      // "读取"
    QPushButton* cmd_WriteAIWarning = nullptr;     // "写入"
    // Zero/full calibration editor.
    QPushButton* cmdSetZero = nullptr;   // "零点(F8)"
    QPushButton* cmdSetFull = nullptr;   // "满度(F9)"
    QPushButton* cmdZFSave = nullptr;    // "保存(F2)"
    QPushButton* cmdZFCancel = nullptr;  // "取消ESC"
    QPushButton* cmdLeft = nullptr;      // "左移(<-)"
    QPushButton* cmdRight = nullptr;     // "右移(->)"
    QPushButton* cmdEnter = nullptr;     // "确定(Enter)"

    // Analogue outputs: types ("AQ设置 区域"), set and read-back values ("AQ输出值"),
    // engineering calibration ("AQ工程校准值").
    std::array<QComboBox*, 8> ComboType2{};
    QRadioButton* OpAqSingle = nullptr;  // "单独"
    QRadioButton* OpAqUnion = nullptr;   // "统一"
    QPushButton* bt_ReadAQType = nullptr;   // "读类型"
    QPushButton* bt_WriteAQType = nullptr;  // "写类型"
    std::array<QLineEdit*, 8> txtAQ_Set{};
    std::array<QLineEdit*, 8> txtAQ{};
    QPushButton* cmdSetAO = nullptr;     // "AQ设置"
    QPushButton* Cmd_AQ_Unit = nullptr;  // "统一设置"
    std::array<QLineEdit*, 8> txt_AQjust{};
    QPushButton* bt_AQAdjust = nullptr;  // "校准设置"

    // Lamp board and RAM test (Frame18).
    QGroupBox* Frame18 = nullptr;
    std::array<Lamp*, 16> shpDI{};
    std::array<QPushButton*, 16> cmdDO{};
    std::array<Lamp*, 8> sapAI{};
    std::array<Lamp*, 8> ram_sap{};
    QPushButton* cmdFreshAI = nullptr;     // "刷新AI状态"
    QPushButton* bt_CheckRAM = nullptr;    // "启动RAM检测"
    QPushButton* cmdCheckLight = nullptr;  // "启动灯板检测"
    QPushButton* cmdStopCheck = nullptr;   // "停止灯板检测"
    // Indicator lamps: 0..15 slave lamps (in a frame that stays hidden), 16 "运行", 17 "SPD".
    std::array<QPushButton*, 18> LightState{};

    // Other commands (Frame15).
    QGroupBox* Frame15 = nullptr;
    QLabel* Label30 = nullptr;          // "强制运行"
    QPushButton* bt_RunStop = nullptr;  // no caption: its colour is the run state
    QPushButton* cmdClearCode = nullptr;    // "清除指令"
    QPushButton* btSlaveShow = nullptr;     // " 查看从设备"
    QPushButton* Command_Store = nullptr;   // "保存参数"
    QPushButton* Command_Resume = nullptr;  // "恢复参数"
    QPushButton* Cmd_SetDefault = nullptr;  // "恢复默认参数"

    // Restoring selected areas in the device (Frame13).
    QGroupBox* Frame13 = nullptr;
    std::array<QCheckBox*, 8> Check_SysParam{};
    QPushButton* Cmd_ResumeParam = nullptr;  // "恢复选中参数"

    // Zigbee parameters ("ZigBee参数").
    QComboBox* Combo_zlogic = nullptr;
    QComboBox* Combo_Nettype = nullptr;
    QLineEdit* Text_DNO = nullptr;
    std::array<QCheckBox*, 16> Check1{};  // radio channel 11 + index
    QCheckBox* Zigbee_Enable = nullptr;
    std::array<QLineEdit*, 8> txt_AC{};
    std::array<QLineEdit*, 8> txt_EXPAN{};
    QLineEdit* Text_ChainAddr = nullptr;
    QPushButton* Cmd_ReadzParam = nullptr;   // "读取参数"
    QPushButton* Cmd_WritezParam = nullptr;  // "写入参数"
    QPushButton* Cmd_TestZigbee = nullptr;   // "开始测试"
    QPushButton* Cmd_Advance = nullptr;      // "高级参数"

    // Parameter image file, firmware upgrade, parameter upload.
    QPushButton* cmdSave = nullptr;         // "保存镜像"
    QPushButton* cmdRead = nullptr;         // "浏览镜像"
    QLineEdit* txtISOAddr = nullptr;        // path of the image to import
    QPushButton* ReadTxt = nullptr;         // "导入参数"
    QPushButton* ReadTxtAndDown = nullptr;  // "导入并下载"
    QLineEdit* txt_UpdataAddr = nullptr;    // path of the firmware file
    QPushButton* bt_FindUpdataFile = nullptr;  // "浏览升级文件"
    QPushButton* bt_Updata = nullptr;          // "升级"
    QPushButton* Command1 = nullptr;           // "测试(AQ输出)"
    QPushButton* cmd_TransParam = nullptr;     // "上传参数"
    QPushButton* UploadPara = nullptr;         // "上传参数"
};

}  // namespace mxa
