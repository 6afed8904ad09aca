// The slave forwarding map page Form_Resend_Slave ("从设备转发映射表"): start and end
// address of each of 16 slave devices (SlaveMapBlock).
#pragma once

#include <array>

#include "wire/page_blocks.h"

class QLineEdit;
class QPushButton;

namespace mxa {

class App;
struct PageBook;

struct SlaveMapControls {
    QPushButton* bt_readSlave = nullptr;
    QPushButton* bt_writeSlave = nullptr;
    std::array<QLineEdit*, wire::kSlaveMapSlaves> txt_start{};
    std::array<QLineEdit*, wire::kSlaveMapSlaves> txt_end{};
};

void bt_readSlave_Click(App& app);
void bt_writeSlave_Click(App& app);
void OnReadSlave(App& app, PageBook& book, const wire::SlaveMapBlock& block);
// An address outside 0..65535 is refused (error-log line, nothing sent).
bool WriteSlave(App& app, PageBook& book);

}  // namespace mxa
