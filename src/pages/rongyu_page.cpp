/*
 * Moves a RongyuBlock between the redundancy page and the wire. OnReadRongyu maps the start byte
 * to the tri-state box, and type, role and level to list indexes. The two masks become area boxes,
 * with a clear bit shown as checked, and each slave's flags and ports bytes are spread over its
 * five lists. WriteRongyu reverses every mapping inside page_write as serial function 0x47, so any
 * box or list that cannot be read refuses the whole write. The select-all and select-none buttons
 * act only on a loaded page.
 */
#include "pages/rongyu_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/app.h"
#include "core/operation_ids.h"
#include "pages/page_book.h"
#include "pages/page_common.h"
#include "platform/controls.h"

namespace mxa {

namespace {

// These are bits of a slave entry's flags byte; kAliveCom1 and kBackupCom1 below are bits of its
// ports byte.
constexpr uint8_t kStart = 0x01, kAliveSerial = 0x02, kAliveRadio = 0x04, kBackupSerial = 0x08, kBackupRadio = 0x10;
constexpr uint8_t kAliveCom1 = 0x01, kBackupCom1 = 0x10;
// Serial-side lists: 0 "不使能", 1 "COM0", 2 "COM1".
constexpr int kCom0 = 1, kCom1 = 2;

void fill(QComboBox* list, const QStringList& texts) {
    list->clear();
    add_items(list, texts);
    list->setCurrentIndex(0);
}

const QStringList& on_off() {
    static const QStringList t{QStringLiteral("不使能"), QStringLiteral("使能")};
    return t;
}
const QStringList& serial_sides() {
    static const QStringList t{QStringLiteral("不使能"), QStringLiteral("COM0"), QStringLiteral("COM1")};
    return t;
}

// The tri-state box and the block's state byte.
void set_start_state(QCheckBox* box, uint8_t state) {
    // The array index is the state byte: 0 unchecked, 1 checked, 2 partially checked. OnReadRongyu
    // calls this first, so a start byte above 2 throws before any other control changes.
    static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (state > 2) throw Error::invalid_property();
    box->setCheckState(kStates[state]);
}
uint8_t start_state(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

template <size_t N>
void show_mask(std::array<QCheckBox*, N>& boxes, uint32_t mask) {
    // The mapping is inverted: a 0 bit checks its box. For example, mask 0b101 over three boxes
    // checks box 1 and leaves boxes 0 and 2 unchecked.
    for (size_t i = 0; i < N; ++i) boxes[i]->setChecked(((mask >> i) & 1) == 0);
}
template <size_t N>
uint32_t mask_of(const std::array<QCheckBox*, N>& boxes) {
    uint32_t mask = 0;
    for (size_t i = 0; i < N; ++i)
        if (!boxes[i]->isChecked()) mask |= 1u << i;
    return mask;
}

void check_all(PageBook& book, bool on) {
    if (!book.rongyu.loaded()) return;
    RongyuControls& c = book.rongyu.c;
    for (QCheckBox* b : c.ch_keepArea0) b->setChecked(on);
    for (QCheckBox* b : c.ch_keepArea1) b->setChecked(on);
}

// Returns the list index: 0 when the enable bit is clear, otherwise 2 (COM1) if the port bit is
// set and 1 (COM0) if not. For example, flags 0x02 with ports 0x01 gives 2.
int serial_side(uint8_t flags, uint8_t enable_bit, uint8_t ports, uint8_t com1_bit) {
    if (!(flags & enable_bit)) return 0;
    return (ports & com1_bit) ? kCom1 : kCom0;
}

// Accepts the signed 16-bit range; empty text or a value outside it throws and refuses the write.
int16_t i16(const QLineEdit* box) { return static_cast<int16_t>(box_number(box, INT16_MIN, INT16_MAX)); }

}  // namespace

const std::vector<const char*>& rongyu_areas0() {
    static const std::vector<const char*> v{
        "SMW0~255",      "SMW256~511",    "VW0~511",       "VW512~1023",    "VW1024~1535",  "VW1536~2047",
        "VW2048~2559",   "VW2560~3071",   "VW3072~2583",   "VW3584~4095",   "VW4096~4607",  "VW4608~5119",
        "VW5120~5631",   "VW5632~6143",   "VW6144~6655",   "VW6656~7167",   "VW7168~7679",  "VW7680~8191",
        "VW8192~8703",   "VW8704~9215",   "VW9216~9727",   "VW9728~10239",  "VW10240~10751"};
    return v;
}

const std::vector<const char*>& rongyu_areas1() {
    static const std::vector<const char*> v{"Q区 L区", "M区前半段", "M区后半段", "S区", "T区",
                                            "C区", "AI AQ区", "XI区", "XQ区", "XAI区前半段",
                                            "XAI区后半段", "XAQ区前半段", "XAQ区后半段", "PAI区", "PAQ区"};
    return v;
}

void Form_Rongyu_Load(RongyuControls& c) {
    fill(c.cb_rongyuType, {QStringLiteral("未定义"), QStringLiteral("串口冗余系统"), QStringLiteral("以太网冗余系统")});
    fill(c.cb_rongyuRole, {QStringLiteral("未定义"), QStringLiteral("活动设备"), QStringLiteral("备份设备")});
    fill(c.cb_rongyuLevel, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    for (size_t s = 0; s < wire::kRongyuSlaves; ++s) {
        fill(c.cb_enabled[s], on_off());
        fill(c.cb_aliveS[s], serial_sides());
        fill(c.cb_aliveZ[s], on_off());
        fill(c.cb_deadS[s], serial_sides());
        fill(c.cb_deadZ[s], on_off());
        // The boxes are cleared, not zeroed, so a write before any read is refused at the first
        // empty box.
        c.txt_maxError[s]->clear();
        c.txt_switchTime[s]->clear();
        c.txt_rongyuAddr[s]->clear();
    }
    for (QCheckBox* b : c.ch_keepArea0) b->setChecked(false);
    for (QCheckBox* b : c.ch_keepArea1) b->setChecked(false);
    c.ck_rongyu->setCheckState(Qt::Unchecked);
}

void bt_readRongyu_Click(App& app) {
    app.trap("bt_readRongyu_Click(Form_Rongyu)", [&] { push_page_op(app, sop::OpReadRongyu); });
}

void bt_writeRongyu_Click(App& app) {
    app.trap("bt_writeRongyu_Click(Form_Rongyu)", [&] { push_page_op(app, sop::OpWriteRongyu); });
}

void by_selAll_Click(PageBook& book) { check_all(book, true); }
void bt_selNone_Click(PageBook& book) { check_all(book, false); }

void OnReadRongyu(App&, PageBook& book, const wire::RongyuBlock& x) {
    RongyuControls& c = book.rongyu.ensure();
    set_start_state(c.ck_rongyu, x.start);
    set_list_index(c.cb_rongyuType, x.type);
    set_list_index(c.cb_rongyuRole, x.role);
    set_list_index(c.cb_rongyuLevel, x.level);
    show_mask(c.ch_keepArea0, x.mask0);
    show_mask(c.ch_keepArea1, x.mask1);
    for (size_t s = 0; s < wire::kRongyuSlaves; ++s) {
        const wire::RongyuSlaveEntry& e = x.slaves[s];
        c.cb_enabled[s]->setCurrentIndex((e.flags & kStart) ? 1 : 0);
        c.cb_aliveS[s]->setCurrentIndex(serial_side(e.flags, kAliveSerial, e.ports, kAliveCom1));
        c.cb_aliveZ[s]->setCurrentIndex((e.flags & kAliveRadio) ? 1 : 0);
        c.cb_deadS[s]->setCurrentIndex(serial_side(e.flags, kBackupSerial, e.ports, kBackupCom1));
        c.cb_deadZ[s]->setCurrentIndex((e.flags & kBackupRadio) ? 1 : 0);
        c.txt_maxError[s]->setText(number_text(e.max_error));
        c.txt_switchTime[s]->setText(number_text(e.switch_time));
        c.txt_rongyuAddr[s]->setText(number_text(e.address));
    }
}

bool WriteRongyu(App& app, PageBook& book) {
    return page_write(app, "WriteRongyu(Form_Rongyu)", QStringLiteral("冗余信息"), 0x47, [&] {
        const RongyuControls& c = book.rongyu.ensure();
        wire::RongyuBlock x;
        x.start = start_state(c.ck_rongyu);
        x.type = list_code(c.cb_rongyuType);
        x.role = list_code(c.cb_rongyuRole);
        x.level = list_code(c.cb_rongyuLevel);
        x.mask0 = mask_of(c.ch_keepArea0);
        x.mask1 = mask_of(c.ch_keepArea1);
        for (size_t s = 0; s < wire::kRongyuSlaves; ++s) {
            wire::RongyuSlaveEntry& e = x.slaves[s];
            // Bits are only ORed in here, so a list left at 0 (不使能) sets nothing. For example,
            // alive set to COM1 adds 0x02 to flags and 0x01 to ports.
            if (c.cb_enabled[s]->currentIndex() == 1) e.flags |= kStart;
            const int alive = c.cb_aliveS[s]->currentIndex();
            if (alive == kCom0 || alive == kCom1) e.flags |= kAliveSerial;
            if (alive == kCom1) e.ports |= kAliveCom1;
            if (c.cb_aliveZ[s]->currentIndex() == 1) e.flags |= kAliveRadio;
            const int backup = c.cb_deadS[s]->currentIndex();
            if (backup == kCom0 || backup == kCom1) e.flags |= kBackupSerial;
            if (backup == kCom1) e.ports |= kBackupCom1;
            if (c.cb_deadZ[s]->currentIndex() == 1) e.flags |= kBackupRadio;
            e.max_error = i16(c.txt_maxError[s]);
            e.switch_time = i16(c.txt_switchTime[s]);
            e.address = i16(c.txt_rongyuAddr[s]);
        }
        return wire::encode_rongyu(x);
    });
}

}  // namespace mxa
