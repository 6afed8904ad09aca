/*
 * Builds the system-information write for both links. collect_write_extras reads the values the
 * record does not hold: the second port's timings always, and for the extended form also the MAC,
 * engineering values, AQ types, alarm limits, DeviceID and PD tag. It stops with a message or an
 * exception at a bad value. The firmware word picks the form; SetSysInfo_Serial frames the block
 * in ComBuf and sends it, while StoreSysInfo_Network leaves it in NetTxData. The reply handlers
 * show success and restart Timer1 or the executor.
 */
#include "params/sysinfo_write.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/app.h"
#include "params/mac_address.h"
#include "core/executor.h"
#include "core/serial_link.h"
#include "core/builder_box.h"
#include "params/identity.h"
#include "wire/identity_block.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/number_text.h"

namespace mxa {

namespace {

std::string text_of(const QLineEdit* box) { return box->text().toStdString(); }

// One MAC box as a byte: hex digits only (else the box is marked, its number shown and the
// build stops), not empty, at most 0xFF (else an error).
std::optional<uint8_t> mac_byte(App& app, size_t k) {
    QLineEdit* box = app.f.txt_MAC[k];
    const QString text = box->text();
    // Every character is checked first, so a non-hex character marks the box; after that the
    // conversion fails only for an empty box or a value too large, and both throw: "FF" gives
    // 0xFF, "100" gives 256 and throws. Boxes are numbered from 0 in the message.
    for (const QChar c : text) {
        if (!is_hex_digit(c)) {
            set_focus(box);
            box->selectAll();
            builder_box(app, QString::number(k) + QStringLiteral("号地址书写错误"), MsgButtons::Ok, MsgIcon::None,
                        app.title);
            return std::nullopt;
        }
    }
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    if (!ok || v > 0xFF) throw Error::overflow();
    return static_cast<uint8_t>(v);
}

// An engineering calibration value: a number within -32768..32767, else its message.
std::optional<int16_t> prj_value(App& app, size_t i) {
    // Same test as before queuing: 2.5 rounds to 2 and 3.5 to 4, and a value outside 16 bits is
    // refused.
    const auto v = parse_number(text_of(app.f.prjTxt[i]));
    if (!v) {
        builder_box(app, QStringLiteral("工程校准值错误!"), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("提示"));
        return std::nullopt;
    }
    const double r = round_half_even(*v);
    if (r < -32768 || r > 32767) {
        builder_box(app, QStringLiteral("工程校准值超出范围!"), MsgButtons::Ok, MsgIcon::Exclamation,
                    QStringLiteral("提示"));
        return std::nullopt;
    }
    return static_cast<int16_t>(r);
}

}  // namespace

std::optional<wire::SysInfoWriteExtras> collect_write_extras(App& app, bool extended) {
    auto& f = app.f;
    wire::SysInfoWriteExtras x;
    x.port1_sub_err = static_cast<uint8_t>(read_strict(text_of(f.Text_ErrorTimeComm2), 0, 255));
    // Shown as 0..65535, so taken as such (a signed 16-bit field would refuse 40000).
    x.port1_sub_intv = static_cast<uint16_t>(read_strict(text_of(f.Text_InterTimeComm2), -32768, 65535) & 0xFFFF);
    x.port1_sub_wait = static_cast<uint16_t>(read_strict(text_of(f.Text_WaitTimeComm2), -32768, 65535) & 0xFFFF);
    // The older block carries only the three timings. The extended values below are read in order,
    // and the first one refused ends the build.
    if (!extended) return x;
    for (size_t k = 0; k < 6; ++k) {
        const auto b = mac_byte(app, k);
        if (!b) return std::nullopt;
        x.mac[k] = *b;
    }
    for (size_t i = 0; i < 8; ++i) {
        const auto v = prj_value(app, i);
        if (!v) return std::nullopt;
        x.prj[i] = *v;
    }
    for (size_t i = 0; i < 8; ++i) {
        const int pos = f.ComboType2[i]->currentIndex();
        // An AQ type list with no selection throws rather than sending position -1.
        if (pos < 0) throw Error::invalid_property();
        x.aq_types[i] = static_cast<uint8_t>(pos);
    }
    for (size_t i = 0; i < 8; ++i) {
        // Only the low 16 bits of each alarm limit are kept: -1 is sent as 0xFFFF.
        x.ai_up[i] = static_cast<uint16_t>(read_lenient(f.txt_AIUp[i]->text().trimmed().toStdString()) & 0xFFFF);
        x.ai_down[i] = static_cast<uint16_t>(read_lenient(f.txt_AIDown[i]->text().trimmed().toStdString()) & 0xFFFF);
    }
    x.device_id = wire::pad_identity_field(device_id_bytes(f.txtDevID->text()), wire::kDeviceIdFill);
    const auto tag = pd_tag_for_write(app, f.txtPD_Tag->text());
    // An empty result means the tag was refused, and nothing is built.
    if (!tag) return std::nullopt;
    // This block fills the PD_Tag with 0x1F, not with the blanks of the identity write.
    x.pd_tag = wire::pad_identity_field(*tag, 0x1F);
    return x;
}

// The frame is the block plus seven bytes: three header bytes with 0x04 at byte 2, the block, and
// four trailing bytes left zero here. Send and reply lengths both equal the frame size, so a
// 100-byte block gives 107.
void SetSysInfo_Serial(App& app) {
    // The form is decided outside trap so that the trap's name can name the form.
    const bool extended = wire::extended_sysinfo_form(static_cast<uint16_t>(firmware_word(app.st)));
    app.trap(extended ? "SetSysInfoFix(Form1)" : "SetSysInfo(Form1)", [&] {
        const auto extras = collect_write_extras(app, extended);
        if (!extras) return;
        const wire::Bytes block = wire::encode_sysinfo_block(app.st.SysInfo, *extras, extended);
        auto& st = app.st;
        st.SendLength = st.ReplyLength = static_cast<int16_t>(block.size() + 7);
        st.ComBuf.assign(block.size() + 7, 0);
        st.ComBuf[2] = 0x04;
        std::copy(block.begin(), block.end(), st.ComBuf.begin() + 3);
        SendCommand(app);
    });
}

// True only when the payload has been stored. The extended payload is resized to
// kSysInfoFixPayloadLength, padded with zeros or cut when longer.
bool StoreSysInfo_Network(App& app) {
    const bool extended = wire::extended_sysinfo_form(static_cast<uint16_t>(firmware_word(app.st)));
    bool complete = false;
    app.trap(extended ? "StoreSysInfoFix(Form1)" : "StoreSysInfo(Form1)", [&] {
        const auto extras = collect_write_extras(app, extended);
        if (!extras) return;  // its message has been shown
        wire::Bytes payload = wire::encode_sysinfo_block(app.st.SysInfo, *extras, extended);
        if (extended) payload.resize(wire::kSysInfoFixPayloadLength, 0);
        app.st.NetTxData = std::move(payload);
        complete = true;
    });
    return complete;
}

// The reply bytes are not read; Timer2 stops and Timer1 restarts at 300 ms.
void serial_sysinfo_write_reply(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("设置配置信息成功"));
    app.t.Timer2.setEnabled(false);
    app.t.Timer1.setInterval(300);
    app.t.Timer1.setEnabled(true);
}

// The reply bytes are not read; the executor resumes with the next queued step.
void net_sysinfo_write_reply(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("写系统参数成功"));
    resume_executor(app);
}

}  // namespace mxa
