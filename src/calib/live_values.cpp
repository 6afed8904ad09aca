/*
 * Decodes the idle poll's reply blocks into the live row of the grid and into the matching state
 * arrays. Each serial branch decodes the frame payload and resumes the executor. Each network
 * parser decodes the reply payload inside a trap and leaves the executor alone. Serial and network
 * callers pass different minimum lengths to the raw-code and linearised helpers. Only the serial
 * linearised reply also fills Text_Average.
 */
#include "calib/live_values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calib/ao_scaling.h"
#include "core/app.h"
#include "core/executor.h"
#include "platform/controls.h"
#include "wire/calib_blocks.h"
#include "wire/net_frame.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {



// Shortest text of a single-precision value, at most 7 significant digits.
QString single_text(float v) { return QString::number(static_cast<double>(v), 'g', 7); }

// needed is the minimum payload length the decoder requires; the serial default and the network
// kI32ChannelValuesLength differ.
void show_ad_codes(App& app, wire::ByteView payload, size_t needed = wire::kI32ChannelBlockLength) {
    const wire::I32Channels v = wire::decode_i32_channels(payload, needed);
    for (size_t i = 0; i < v.size(); ++i) {
        // The state array and the text change together, so code reading either sees the same
        // value.
        app.st.ADMeas[i] = v[i];
        app.f.ChnlDis[i]->setText(QString::number(v[i]));
    }
}

void show_linear(App& app, wire::ByteView payload, size_t needed) {
    const wire::I16Channels v = wire::decode_i16_channels(payload, needed);
    for (size_t i = 0; i < v.size(); ++i) {
        app.st.TemMeas[i] = v[i];
        app.f.ChnlDis[i]->setText(QString::number(v[i]));
    }
}

void show_volts(App& app, wire::ByteView payload) {
    const wire::F32Channels v = wire::decode_f32_channels(payload);
    for (size_t i = 0; i < v.size(); ++i) {
        app.st.VoltMeas[i] = v[i];
        app.f.ChnlDis[i]->setText(single_text(v[i]));
    }
}

}  // namespace

std::optional<int32_t> linear_average(const std::array<int16_t, 11>& tem) {
    int32_t sum = 0;
    for (size_t i = 0; i < 8; ++i) {
        // Only entries 0..7 are checked; the rest of the 11-entry array is ignored. Example: eight
        // values of 2995 give 8 × 5 = 40 and an average of 5, while a single 1999 ends the loop
        // with no result.
        if (tem[i] < 2000 || tem[i] > 4000) return std::nullopt;
        sum += 3000 - tem[i];
    }
    // Halves go to even: a sum of 20 gives 2.5, rounded to 2, and a sum of 28 gives 3.5, rounded
    // to 4.
    return static_cast<int32_t>(round_half_even(static_cast<double>(sum) / 8.0));
}

void serial_ad_codes_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读A/D测量值成功"));
    show_ad_codes(app, wire::frame_payload(frame));
    resume_executor(app);
}

void serial_linear_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读A/D线性化值成功"));
    show_linear(app, wire::frame_payload(frame), wire::kI16ChannelBlockLength);
    // Uses TemMeas just filled by show_linear, so the average always matches the values shown.
    const std::optional<int32_t> average = linear_average(app.st.TemMeas);
    // The text Error replaces the average as soon as any of the first eight values lies outside
    // 2000..4000.
    app.f.Text_Average->setText(average ? QString::number(*average) : QStringLiteral("Error"));
    resume_executor(app);
}

void serial_volt_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读电压测量值成功"));
    show_volts(app, wire::frame_payload(frame));
    resume_executor(app);
}

void serial_aodido_reply(App& app, const wire::Bytes& frame) {
    // DistributeAODIDO sets its own status text, so this branch sets none.
    DistributeAODIDO(app, wire::frame_payload(frame));
    resume_executor(app);
}

void DistributeADMeas(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeADMeas(Form1)",
             [&] { show_ad_codes(app, wire::reply_payload(datagram), wire::kI32ChannelValuesLength); });
}

void DistributeTemMeas(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeTemMeas(Form1)",
             [&] { show_linear(app, wire::reply_payload(datagram), wire::kI16ChannelValuesLength); });
}

void DistributeVoltMeas(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeVoltMeas(Form1)", [&] { show_volts(app, wire::reply_payload(datagram)); });
}

void DistributeAODIDO(App& app, wire::ByteView payload) {
    auto& f = app.f;
    auto& st = app.st;
    app.set_status(QStringLiteral("读入AO/DI/DO数值"));
    const wire::AoDiDoBlock block = wire::decode_aodido(payload);
    st.AORaw = block.ao_raw;
    st.SysInfo.HardAddr = block.hard_addr;
    for (size_t i = 0; i < block.ao_raw.size(); ++i) {
        // The read-back value depends on the type chosen in ComboType2 for that output; an empty
        // result leaves the box blank.
        const std::optional<double> value = ao_readback_value(f.ComboType2[i]->currentIndex(), block.ao_raw[i]);
        f.txtAQ[i]->setText(value ? QString::fromStdString(ao_value_text(*value)) : QString());
    }
    f.txt_HardAddr->setText(QString::number(st.SysInfo.HardAddr));
    // cmdSetAO is enabled here, once the outputs' read-back values are in the boxes.
    f.cmdSetAO->setEnabled(true);
    // battery_tenths counts tenths of the shown value: 125 shows as 12.5.
    f.txtCellPressure->setText(QString::number(block.battery_tenths / 10.0));
    const QColor face = button_face();
    for (size_t j = 0; j < 16; ++j) {
        // Bit j of di_mask is input j: a mask of 0x0005 lights inputs 0 and 2 and stores 1 in
        // DIState[0] and [2].
        const bool di = (block.di_mask >> j) & 1;
        st.DIState[j] = di ? 1 : 0;
        set_back_color(f.shpDI[j], di ? kColorOn : face);
    }
    for (size_t j = 0; j < 16; ++j) {
        // Outputs follow the same bit rule from do_mask into DOState and the cmdDO button colours.
        const bool dout = (block.do_mask >> j) & 1;
        st.DOState[j] = dout ? 1 : 0;
        set_back_color(f.cmdDO[j], dout ? kColorOn : face);
    }
}

}  // namespace mxa
