// The redundancy page Form_Rongyu ("冗余信息"): start flag, type, role and level, the 38
// backup-area boxes (stored inverted in two masks) and the 16 slave entries of
// RongyuBlock, whose lists pack into a flags byte and a port byte.
#pragma once

#include <array>
#include <vector>

#include "wire/page_blocks.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace mxa {

class App;
struct PageBook;

struct RongyuControls {
    QPushButton* bt_readRongyu = nullptr;
    QPushButton* bt_writeRongyu = nullptr;
    QCheckBox* ck_rongyu = nullptr;  // tri-state: 0 unchecked, 1 checked, 2 greyed
    QComboBox* cb_rongyuType = nullptr;
    QComboBox* cb_rongyuRole = nullptr;
    QComboBox* cb_rongyuLevel = nullptr;
    QPushButton* by_selAll = nullptr;
    QPushButton* bt_selNone = nullptr;
    std::array<QCheckBox*, wire::kRongyuAreas0> ch_keepArea0{};
    std::array<QCheckBox*, wire::kRongyuAreas1> ch_keepArea1{};
    std::array<QComboBox*, wire::kRongyuSlaves> cb_enabled{};
    std::array<QComboBox*, wire::kRongyuSlaves> cb_aliveS{};
    std::array<QComboBox*, wire::kRongyuSlaves> cb_aliveZ{};
    std::array<QComboBox*, wire::kRongyuSlaves> cb_deadS{};
    std::array<QComboBox*, wire::kRongyuSlaves> cb_deadZ{};
    std::array<QLineEdit*, wire::kRongyuSlaves> txt_maxError{};
    std::array<QLineEdit*, wire::kRongyuSlaves> txt_switchTime{};
    std::array<QLineEdit*, wire::kRongyuSlaves> txt_rongyuAddr{};
};

// Captions of the backup areas, by mask bit, of the first and of the second group.
const std::vector<const char*>& rongyu_areas0();
const std::vector<const char*>& rongyu_areas1();

void Form_Rongyu_Load(RongyuControls& c);
void bt_readRongyu_Click(App& app);
void bt_writeRongyu_Click(App& app);
// "全选" and "全否".
void by_selAll_Click(PageBook& book);
void bt_selNone_Click(PageBook& book);
void OnReadRongyu(App& app, PageBook& book, const wire::RongyuBlock& block);
bool WriteRongyu(App& app, PageBook& book);

}  // namespace mxa
