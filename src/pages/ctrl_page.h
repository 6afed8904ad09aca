// The control-information page Form_Ctrl ("控制信息"): its controls, its Form_Load, the
// read routine OnReadCtrl and the write routine WriteCtrl of CtrlInfoBlock.
#pragma once

#include <array>
#include <vector>

#include <QString>

#include "wire/bytes.h"
#include "wire/page_blocks.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace mxa {

class App;
struct PageBook;

struct CtrlControls {
    QPushButton* bt_readCtrl = nullptr;
    QPushButton* bt_writeCtrl = nullptr;
    // "选择项"
    QComboBox* cb_Run = nullptr;
    QComboBox* cb_sm = nullptr;
    QComboBox* cb_runType = nullptr;
    QComboBox* cb_DQAQ = nullptr;
    QComboBox* cb_resendEnabled = nullptr;
    QComboBox* cb_AQOut = nullptr;
    QComboBox* cb_bandWidth = nullptr;
    QComboBox* cb_workType = nullptr;
    QComboBox* cb_writeFBD = nullptr;
    std::array<QCheckBox*, 5> ck_zigbee{};
    // "信息项"
    QLineEdit* txt_QAQ = nullptr;
    QLineEdit* txt_fbdCount = nullptr;
    QLineEdit* txt_delayTime = nullptr;
    QLineEdit* txt_WPC = nullptr;
    QLineEdit* txt_PS = nullptr;
    QLineEdit* txt_resendKeepTime = nullptr;
    QLineEdit* txt_resendFreshTime = nullptr;
    QLineEdit* txt_netWrongTime = nullptr;
    QLineEdit* txt_netOverTime = nullptr;
    QLineEdit* txt_netRMinTime = nullptr;
    QLineEdit* txt_netWMinTime = nullptr;
    QLineEdit* txt_outFre = nullptr;
    QLineEdit* txt_clockSync = nullptr;
    QLineEdit* txt_errorCheck = nullptr;
    QLineEdit* txt_ryMaxError = nullptr;
    QLineEdit* txt_ryDataSync = nullptr;
    QLineEdit* txt_ryDataSend = nullptr;
    QLineEdit* txt_rySlave = nullptr;
    // "输出冻结与输出保持", "V区保持", the slave rows, "指令校验码"
    std::array<QLineEdit*, 10> txt_freeze{};
    std::array<QLineEdit*, 10> txt_VKeepAddr{};
    std::array<QLineEdit*, 10> txt_VKeepLen{};
    std::array<QLineEdit*, 16> txt_SlaveADQ{};
    std::array<QCheckBox*, 16> ck_ai{};
    std::array<QCheckBox*, 16> ck_aq{};
    std::array<QCheckBox*, 16> ck_di{};
    std::array<QCheckBox*, 16> ck_dq{};
    QLineEdit* txt_fbdCheck = nullptr;
};

// The nine lists in the order the page shows them, with their labels, texts and
// defaults: one table for the window and the Form_Load.
struct CtrlListRow {
    QComboBox* CtrlControls::*list;
    const char* name;
    const char* label;
    std::vector<const char*> texts;
    int default_index;
};
const std::array<CtrlListRow, 9>& ctrl_lists();

void Form_Ctrl_Load(CtrlControls& c);
void bt_readCtrl_Click(App& app);
void bt_writeCtrl_Click(App& app);
// The read routine: the block into the page; raw (its 242 bytes, as decoded) is kept
// for the next write, FbdCheckCode and QAQMask with it.
void OnReadCtrl(App& app, PageBook& book, const wire::CtrlInfoBlock& block, wire::ByteView raw);
// The write routine: the page's fields laid over the block of the last read.
bool WriteCtrl(App& app, PageBook& book);

// Upper-case hex, two digits a byte, no separators.
QString hex_text(wire::ByteView bytes);

}  // namespace mxa
