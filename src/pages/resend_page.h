// The forwarding page Form_Resend ("转发配置"): the entry count and 20 entry slots of
// ResendBlock, each joining a source to a destination; the interface list of a side
// decides whether its address row shows the four octets or the serial-port number.
#pragma once

#include <array>
#include <vector>

#include "wire/page_blocks.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace mxa {

class App;
struct PageBook;

// One side (source "S" or destination "D") of an entry slot.
struct ResendSideControls {
    QComboBox* cb_protocol = nullptr;      // cb_protocolS / cb_protocolD
    QComboBox* cb_inf = nullptr;           // cb_infS / cb_infD
    std::array<QLineEdit*, 4> txt_ip{};    // txt_ipS0..3 / txt_ipD0..3
    QLineEdit* txt_serial = nullptr;       // txt_serialS / txt_serialD
    QLineEdit* txt_port = nullptr;         // txt_portS / txt_portD
};

struct ResendSlotControls {
    QGroupBox* Frame = nullptr;  // "转发配置k+1"
    ResendSideControls src;
    ResendSideControls dst;
};

struct ResendControls {
    QPushButton* bt_readResend = nullptr;
    QPushButton* bt_writeResend = nullptr;
    QComboBox* cb_resendCount = nullptr;
    QPushButton* bt_resendSlave = nullptr;
    std::array<ResendSlotControls, wire::kResendMaxEntries> slot{};
};

// The texts of the protocol and interface lists, by byte value.
const std::vector<const char*>& resend_protocols();
const std::vector<const char*>& resend_interfaces();

void Form_Resend_Load(ResendControls& c);
// The visibility rule of one side: Ethernet shows the octets and enables the port box;
// any other interface shows the serial-port box and disables the port box.
void apply_interface_rule(ResendSideControls& side);
void cb_infS_Click(PageBook& book, size_t k);
void cb_infD_Click(PageBook& book, size_t k);

void bt_readResend_Click(App& app);
void bt_writeResend_Click(App& app);
// "从设备转发映射表": reads and shows the slave forwarding map page.
void bt_resendSlave_Click(App& app, PageBook& book);
void OnReadResend(App& app, PageBook& book, const wire::ResendBlock& block);
bool WriteResend(App& app, PageBook& book);

}  // namespace mxa
