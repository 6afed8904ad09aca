// The SM area page Form_SM ("SM区信息"): 128 boxes for the signed 32-bit values of
// SmBlock, labelled SMD256, SMD258, ... SMD510.
#pragma once

#include <QString>
#include <array>

#include "wire/page_blocks.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace mxa {

class App;
struct PageBook;

struct SmControls {
    QPushButton* bt_readSM = nullptr;
    QPushButton* bt_writeSM = nullptr;
    std::array<QLabel*, wire::kSmValues> lb_sm{};
    std::array<QLineEdit*, wire::kSmValues> txt_sm{};
};

// The caption of label i: "SMD" and 256 + 2i (the step of 2 is the device's own naming).
QString sm_label(size_t i);

void Form_SM_Load(SmControls& c);
void bt_readSM_Click(App& app);
void bt_writeSM_Click(App& app);
void OnReadSM(App& app, PageBook& book, const wire::SmBlock& block);
bool WriteSM(App& app, PageBook& book);

}  // namespace mxa
