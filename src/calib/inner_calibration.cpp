/*
 * Checks, encodes and shows the eight internal calibration values, and computes the cold-junction
 * value. Both write builders go through checked_inner_cal, which turns a throwing box into a
 * refused write. The click handler only queues the write for the chosen link. The cold-junction
 * click stores ColdJunctionCal and, on the serial link, queues the 0x3C write with a system-info
 * read after it.
 */
#include "calib/inner_calibration.h"

#include <QLineEdit>
#include <QRadioButton>
#include <limits>

#include "core/link_choice.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/dialogs.h"
#include "wire/number_text.h"
#include "wire/output_blocks.h"

namespace mxa {

namespace {

const QString kRefused = QStringLiteral("内部校准值有误，未写入");

// The values, or nothing after the log line and the status text of a refused box.
std::optional<wire::I16Channels> checked_inner_cal(App& app) {
    std::optional<wire::I16Channels> v;
    // A box that throws is logged by the trap under this name and leaves v empty, so the status
    // text below marks the refusal.
    app.trap("Timer1_Timer(Form1)", [&] { v = inner_cal_values(app); });
    if (!v) app.set_status(kRefused);
    return v;
}

}  // namespace

void Cmd_LeiCheck_Click(App& app) {
    app.trap("Cmd_LeiCheck_Click(Form1)", [&] { push_for_link(app, sop::OpWriteInnerCal, nop::OpWriteInnerCal); });
}

wire::I16Channels inner_cal_values(App& app) {
    wire::I16Channels v{};
    // The low 16 bits go out: 40000 is sent as 40 9C, the same as -25536.
    for (size_t c = 0; c < v.size(); ++c)
        v[c] = static_cast<int16_t>(
            static_cast<uint16_t>(read_strict(app.f.txt_LeiCkeck[c]->text().toStdString(), -32768, 65535) & 0xFFFF));
    return v;
}

void write_inner_cal_serial(App& app) {
    const std::optional<wire::I16Channels> v = checked_inner_cal(app);
    if (!v) return;
    send_serial_request(app, 0x3D, wire::encode_i16_values(*v), 7);
}

bool write_inner_cal_net(App& app) {
    const std::optional<wire::I16Channels> v = checked_inner_cal(app);
    if (!v) return false;
    app.st.NetTxData = wire::encode_i16_values(*v);
    return true;
}

void show_inner_cal(App& app, wire::ByteView payload) {
    const wire::I16Channels v = wire::decode_i16_channels(payload, wire::kI16ValuesBlockLength);
    for (size_t c = 0; c < v.size(); ++c) app.f.txt_LeiCkeck[c]->setText(QString::number(v[c]));
}

std::optional<int32_t> cold_junction_correction(const std::array<int32_t, 8>& live) {
    int32_t sum = 0;
    for (const int32_t v : live) {
        // Example: eight values of 2990 give a sum of 8 × 10 = 80 and a correction of 10; a single
        // 6001 gives nothing.
        if (v < 0 || v > 6000) return std::nullopt;
        sum += 3000 - v;
    }
    // Halves go to even: a sum of 4 gives 0.5, rounded to 0, and a sum of 12 gives 1.5, rounded to
    // 2.
    return static_cast<int32_t>(round_half_even(static_cast<double>(sum) / 8.0));
}

void Cmd_Wtite_Temprature_Click(App& app) {
    app.trap("Cmd_Wtite_Temprature_Click(Form1)", [&] {
        std::array<int32_t, 8> live{};
        for (size_t c = 0; c < live.size(); ++c) {
            live[c] = static_cast<int32_t>(read_strict(app.f.ChnlDis[c]->text().toStdString(), -32768, 32767));
            // The message comes at the first channel out of range, before later texts are read.
            if (live[c] < 0 || live[c] > 6000) {
                app.dialogs.MsgBox(QStringLiteral("通道温度值存在问题，请检查"), MsgButtons::Ok, MsgIcon::None,
                                   app.title);
                return;
            }
        }
        // The loop above has already checked every channel against 0..6000, so the correction is
        // always present here.
        const int32_t a = *cold_junction_correction(live);
        // The wide limits let an out-of-range sum reach the overflow check below instead of
        // failing in the read.
        const int64_t t = read_strict(app.f.txtTempComp->text().toStdString(), std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max());
        // Example: 温度补偿 32760 with a correction of 10 gives 32770, so the overflow ends the click
        // and nothing is stored or queued.
        if (t + a < -32768 || t + a > 32767) throw Error::overflow();
        app.st.ColdJunctionCal = static_cast<int16_t>(t + a);
        // The Ethernet link has no cold-junction write: the value is only kept.
        if (app.f.optComm[0]->isChecked()) {
            // Pushed under the write, so the 0x3C write runs first and the system information is
            // read after it.
            push_cmd(app.st, sop::OpReadSysInfo);
            push_cmd(app.st, sop::OpWriteColdJunction);
        }
    });
}

void write_cold_junction(App& app) {
    wire::Bytes value(2, 0);
    // The value goes out as two little-endian bytes.
    wire::put_i16le(value, 0, app.st.ColdJunctionCal);
    send_serial_request(app, 0x3C, value, 9);
}

}  // namespace mxa
