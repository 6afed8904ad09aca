/*
 * Fills and reads back the control-information page. ctrl_lists is the single table of the nine
 * combo boxes, and Form_Ctrl_Load uses it to fill them. The two buttons only queue the read or
 * write operation. OnReadCtrl stores the raw block in book.LastCtrlBlock and then spreads the
 * decoded fields over the controls. WriteCtrl decodes that stored block again, lays the page's
 * editable fields over it and encodes the result over the same bytes. Fields the page does not
 * edit are therefore carried through unchanged, and a write always builds on whatever the last
 * read stored.
 */
#include "pages/ctrl_page.h"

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

// Error-log tag for the write routine.
constexpr char kWhere[] = "WriteCtrl(Form_Ctrl)";
// Serial function code handed to page_write; install.cpp lists the same value as this page's write
// code.
constexpr uint8_t kFcWriteCtrl = 0x4C;

void set_number(QLineEdit* box, int64_t v) { box->setText(number_text(v)); }

// The bounds given to box_number are the limits of the target type before the narrowing cast.
int16_t i16(const QLineEdit* box) { return static_cast<int16_t>(box_number(box, INT16_MIN, INT16_MAX)); }
int32_t i32(const QLineEdit* box) { return static_cast<int32_t>(box_number(box, INT32_MIN, INT32_MAX)); }

// The boxes of the 16-bit timing fields, in block order.
std::array<QLineEdit*, 4> net_time_boxes(const CtrlControls& c) {
    // Index i of this array pairs with x.net_times[i] in both OnReadCtrl and WriteCtrl, so the
    // order must match the block.
    return {c.txt_netWrongTime, c.txt_netOverTime, c.txt_netRMinTime, c.txt_netWMinTime};
}
// As with the timing boxes, position i pairs with x.tail[i] on both read and write.
std::array<QLineEdit*, 7> tail_boxes(const CtrlControls& c) {
    return {c.txt_outFre,     c.txt_ryMaxError, c.txt_clockSync, c.txt_ryDataSync,
            c.txt_ryDataSend, c.txt_errorCheck, c.txt_rySlave};
}

// Mapping byte j: the even slave in the low half, the odd one in the high half.
std::array<QCheckBox*, 4> mapping_boxes(const CtrlControls& c, size_t slave) {
    // Positions 0 to 3 are bits 0 to 3 of the slave's half-byte: for slave 3 (j = 1, half = 1),
    // the dq box is bit 4·1 + 3 = 7 of mapping[1].
    return {c.ck_ai[slave], c.ck_aq[slave], c.ck_di[slave], c.ck_dq[slave]};
}

// The bandwidth list index is stored in bits 0 to 1 of the mode word, and the full-duplex choice
// in bit 2.
constexpr uint16_t kBandwidthBits = 0x0003;
constexpr uint16_t kFullDuplex = 0x0004;
// One bit for each of the five Zigbee boxes; bits 5 to 7 are left to the block.
constexpr uint8_t kZigbeeBits = 0x1F;

}  // namespace

// Built once, on the first call. Each row holds a member pointer into CtrlControls, so one table
// serves any CtrlControls instance.
const std::array<CtrlListRow, 9>& ctrl_lists() {
    static const std::array<CtrlListRow, 9> lists{{
        {&CtrlControls::cb_Run, "cb_Run", "指令运行标志", {"停止", "运行"}, 0},
        {&CtrlControls::cb_sm, "cb_sm", "SM区有数据保存", {"无数据保存", "有数据保存"}, 0},
        {&CtrlControls::cb_runType, "cb_runType", "指令强制运行状态", {"正常运行", "强制运行"}, 0},
        {&CtrlControls::cb_DQAQ, "cb_DQAQ", "DQ、AQ屏蔽使能", {"不使能", "使能"}, 1},
        {&CtrlControls::cb_resendEnabled, "cb_resendEnabled", "转发缓冲使能", {"不使能", "使能"}, 1},
        {&CtrlControls::cb_AQOut, "cb_AQOut", "AQ输出兼容标志", {"1:1000", "1:800"}, 1},
        {&CtrlControls::cb_bandWidth, "cb_bandWidth", "以太网带宽", {"10M", "100M", "自适应"}, 0},
        {&CtrlControls::cb_workType, "cb_workType", "以太网工作模式", {"半双工", "全双工"}, 0},
        {&CtrlControls::cb_writeFBD, "cb_writeFBD", "以太网写指令", {"直接写入", "写入前读取", "写入前判断相同"}, 0},
    }};
    return lists;
}

QString hex_text(wire::ByteView bytes) {
    QString s;
    // The width 2 and '0' fill keep single-digit bytes two characters long: {0x0A, 0xFF} gives
    // "0AFF".
    for (uint8_t b : bytes) s += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

// Each list is cleared before it is refilled, so loading twice does not duplicate items;
// afterwards each list shows its row's default.
void Form_Ctrl_Load(CtrlControls& c) {
    for (const CtrlListRow& row : ctrl_lists()) {
        QStringList texts;
        for (const char* t : row.texts) texts << QString::fromUtf8(t);
        QComboBox* list = c.*row.list;
        list->clear();
        add_items(list, texts);
        list->setCurrentIndex(row.default_index);
    }
}

void bt_readCtrl_Click(App& app) {
    // Only queues the operation; the reply reaches OnReadCtrl through the branch that install.cpp
    // registers.
    app.trap("bt_readCtrl_Click(Form_Ctrl)", [&] { push_page_op(app, sop::OpReadCtrl); });
}

void bt_writeCtrl_Click(App& app) {
    app.trap("bt_writeCtrl_Click(Form_Ctrl)", [&] { push_page_op(app, sop::OpWriteCtrl); });
}

// raw must hold at least kCtrlInfoLength bytes, because exactly that many are copied.
void OnReadCtrl(App&, PageBook& book, const wire::CtrlInfoBlock& x, wire::ByteView raw) {
    // The kept block first: it holds whatever the filling below runs into.
    book.LastCtrlBlock.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(wire::kCtrlInfoLength));
    CtrlControls& c = book.ctrl.ensure();
    select_if_listed(c.cb_Run, x.run);
    select_if_listed(c.cb_sm, x.sm_saved);
    c.txt_fbdCheck->setText(hex_text(x.check_code));
    c.txt_QAQ->setText(hex_text(x.qaq_mask));
    set_number(c.txt_fbdCount, x.fbd_count);
    select_if_listed(c.cb_runType, x.run_type);
    select_if_listed(c.cb_DQAQ, x.dqaq);
    set_number(c.txt_delayTime, x.delay_time);
    set_number(c.txt_WPC, x.wpc);
    set_number(c.txt_PS, x.ps);
    for (size_t h = 0; h < 10; ++h) {
        set_number(c.txt_VKeepAddr[h], x.vkeep_addr[h]);
        set_number(c.txt_VKeepLen[h], x.vkeep_len[h]);
    }
    for (size_t i = 0; i < 16; ++i) set_number(c.txt_SlaveADQ[i], x.slave_adq[i]);
    set_number(c.txt_resendKeepTime, x.resend_keep);
    set_number(c.txt_resendFreshTime, x.resend_fresh);
    select_if_listed(c.cb_resendEnabled, x.resend_enabled);
    for (size_t i = 0; i < 10; ++i) set_number(c.txt_freeze[i], x.freeze[i]);
    select_if_listed(c.cb_AQOut, x.aq_out);
    select_if_listed(c.cb_writeFBD, x.write_fbd);
    // The work type comes from bit 2 alone, so the other mode bits never affect this list.
    c.cb_workType->setCurrentIndex((x.mode_word & kFullDuplex) ? 1 : 0);
    select_if_listed(c.cb_bandWidth, x.mode_word & kBandwidthBits);
    const auto times = net_time_boxes(c);
    for (size_t i = 0; i < times.size(); ++i) set_number(times[i], x.net_times[i]);
    for (size_t j = 0; j < 8; ++j)
        for (size_t half = 0; half < 2; ++half) {
            const auto boxes = mapping_boxes(c, 2 * j + half);
            // Bit 4·half + b of mapping byte j drives box b of slave 2j + half, the reverse of the
            // packing in WriteCtrl.
            for (size_t b = 0; b < 4; ++b) boxes[b]->setChecked((x.mapping[j] >> (4 * half + b)) & 1);
        }
    // Bit i of the Zigbee byte drives box i; higher bits are not shown.
    for (size_t i = 0; i < c.ck_zigbee.size(); ++i) c.ck_zigbee[i]->setChecked((x.zigbee >> i) & 1);
    const auto tail = tail_boxes(c);
    for (size_t i = 0; i < tail.size(); ++i) set_number(tail[i], x.tail[i]);
}

// The lambda returns the encoded block for page_write to send, under the kWhere tag.
bool WriteCtrl(App& app, PageBook& book) {
    return page_write(app, kWhere, QStringLiteral("控制信息"), kFcWriteCtrl, [&] {
        // What the page does not edit (check code, mask, reserved byte 2, V-area hold
        // table, reserved ranges, the upper bits of the Zigbee byte and the mode word)
        // goes back as the last read brought it.
        wire::CtrlInfoBlock x = wire::decode_ctrl_info(book.LastCtrlBlock);
        const CtrlControls& c = book.ctrl.ensure();
        x.run = list_code(c.cb_Run);
        x.sm_saved = list_code(c.cb_sm);
        x.fbd_count = i32(c.txt_fbdCount);
        x.run_type = list_code(c.cb_runType);
        x.dqaq = list_code(c.cb_DQAQ);
        x.delay_time = i16(c.txt_delayTime);
        x.wpc = i16(c.txt_WPC);
        x.ps = i16(c.txt_PS);
        for (size_t i = 0; i < 16; ++i) x.slave_adq[i] = i32(c.txt_SlaveADQ[i]);
        x.resend_keep = i16(c.txt_resendKeepTime);
        // A single byte in the block, so the box is limited to 0 to 255 rather than to the signed
        // range.
        x.resend_fresh = static_cast<uint8_t>(box_number(c.txt_resendFreshTime, 0, 255));
        x.resend_enabled = list_code(c.cb_resendEnabled);
        for (size_t i = 0; i < 10; ++i) x.freeze[i] = i16(c.txt_freeze[i]);
        x.aq_out = list_code(c.cb_AQOut);
        x.write_fbd = list_code(c.cb_writeFBD);
        // The bandwidth index becomes the low bits directly: 100M (index 1) with full duplex
        // (index 1) gives 1 | 0x0004 = 0x0005.
        const uint16_t mode = static_cast<uint16_t>(list_code(c.cb_bandWidth) | (list_code(c.cb_workType) ? kFullDuplex : 0));
        // Only bits 0 to 2 are replaced; every other bit of the mode word stays as the last read
        // brought it.
        x.mode_word = static_cast<uint16_t>((x.mode_word & ~(kBandwidthBits | kFullDuplex)) | mode);
        const auto times = net_time_boxes(c);
        for (size_t i = 0; i < times.size(); ++i) x.net_times[i] = i16(times[i]);
        for (size_t j = 0; j < 8; ++j) {
            uint8_t byte = 0;
            for (size_t half = 0; half < 2; ++half) {
                const auto boxes = mapping_boxes(c, 2 * j + half);
                for (size_t b = 0; b < 4; ++b)
                    if (boxes[b]->isChecked()) byte = static_cast<uint8_t>(byte | (1u << (4 * half + b)));
            }
            x.mapping[j] = byte;
        }
        uint8_t zigbee = 0;
        for (size_t i = 0; i < c.ck_zigbee.size(); ++i)
            if (c.ck_zigbee[i]->isChecked()) zigbee = static_cast<uint8_t>(zigbee | (1u << i));
        // Clearing only kZigbeeBits keeps bits 5 to 7 from the stored block.
        x.zigbee = static_cast<uint8_t>((x.zigbee & ~kZigbeeBits) | zigbee);
        const auto tail = tail_boxes(c);
        for (size_t i = 0; i < tail.size(); ++i) x.tail[i] = i16(tail[i]);
        // Encoding over LastCtrlBlock leaves every byte that CtrlInfoBlock does not model as the
        // last read brought it.
        return wire::encode_ctrl_info(x, book.LastCtrlBlock);
    });
}

}  // namespace mxa
