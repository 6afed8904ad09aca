/*
 * Applies a system-information reply from either link. The reply is decoded whole first;
 * apply_sysinfo then stores the record, shows the boot version, the device type name, the second
 * port's timings and the flash lamps, sets which buttons are enabled, and hands over to
 * ShowSysInfo. The serial branch takes the payload after the three-byte frame header, and the
 * network branch runs inside trap through DistributeSysParam.
 */
#include "params/sysinfo_reader.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app.h"
#include "params/sysinfo_display.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/net_frame.h"
#include "wire/sysinfo_reply.h"

namespace mxa {

namespace {

// Only type 13's name depends on the link.
QString device_type_name(uint8_t type, wire::Link link) {
    switch (type) {
        case 1: return QStringLiteral("MXA1500");
        case 2: return QStringLiteral("KVR1500");
        case 3: return QStringLiteral("MXA2500");
        case 4: return QStringLiteral("MXA6700");
        case 5: return QStringLiteral("MXA6300");
        case 6: return QStringLiteral("UYE8000");
        case 7: return QStringLiteral("MXA8000");
        case 12: return QStringLiteral("MXA4500");
        case 13: return link == wire::Link::Serial ? QStringLiteral("FOP4500") : QStringLiteral("FOP450");
        default: return QStringLiteral("未编制设备,无法识别");
    }
}

// Types 1 to 7, 12 and 13.
bool known_type(uint8_t type) { return (type >= 1 && type <= 7) || type == 12 || type == 13; }

// Both readers after the reply has been decoded whole: nothing of it is applied when it
// is too short, and a box opened here cannot let a later reply change what is applied.
void apply_sysinfo(App& app, const wire::SysInfoReply& reply, wire::Link link) {
    auto& f = app.f;
    const uint8_t boot = reply.boot_version;
    // The high and low nibbles are shown in decimal around a point: 0x23 gives "Boot: 2.3", 0x1C
    // gives "Boot: 1.12".
    f.lb_BookNo->setText(QStringLiteral("Boot: %1.%2").arg(boot / 16).arg(boot % 16));
    // The record is stored before the box opens: what other replies change while the box
    // is open (the hardware address of the poll, ...) stays.
    app.st.SysInfo = reply.rec;
    if (reply.no_program == 1)
        app.dialogs.MsgBox(QStringLiteral("无用户程序，请升级用户程序"), MsgButtons::Ok, MsgIcon::None, app.title);
    const uint8_t type = reply.rec.DeviceType;
    // On the serial link the RAM-check button is enabled for any type and disabled again for types
    // 1 and 2; on the network link a type outside known_type leaves both buttons as they were.
    if (link == wire::Link::Serial) f.bt_CheckRAM->setEnabled(true);
    f.txtDeviceType->setText(device_type_name(type, link));
    if (type == 1 || type == 2) {
        f.bt_CheckRAM->setEnabled(false);
        f.bt_MAC->setEnabled(false);
    } else if (link == wire::Link::Network && known_type(type)) {
        f.bt_CheckRAM->setEnabled(true);
        f.bt_MAC->setEnabled(true);
    }
    f.Text_ErrorTimeComm2->setText(QString::number(reply.port1_sub_err));
    f.Text_InterTimeComm2->setText(QString::number(reply.port1_sub_intv));
    f.Text_WaitTimeComm2->setText(QString::number(reply.port1_sub_wait));
    // Bit i of the mask colors lamp i: mask 0x02 marks lamp 1 as an error. Bit 4 also brings up
    // the default-parameters message, however many lamps there are.
    for (size_t i = 0; i < f.shpFlash.size(); ++i)
        set_back_color(f.shpFlash[i], (reply.flash_error_mask >> i) & 1 ? kColorError : kColorOn);
    if (reply.flash_error_mask & (1u << 4))
        app.dialogs.MsgBox(QStringLiteral("设备参数错误，请恢复默认参数"), MsgButtons::Ok, MsgIcon::None, app.title);
    ShowSysInfo(app);
}

}  // namespace

void serial_sysinfo_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("取系统信息"));
    // The min keeps subspan within a frame shorter than three bytes, which gives an empty payload
    // instead.
    const wire::ByteView payload = wire::ByteView(frame).subspan(std::min<size_t>(3, frame.size()));
    apply_sysinfo(app, wire::decode_sysinfo_reply(payload, wire::Link::Serial, app.st.SysInfo), wire::Link::Serial);
}

void DistributeSysParam(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeSysParam(Form1)", [&] {
        apply_sysinfo(app, wire::decode_sysinfo_reply(wire::reply_payload(datagram), wire::Link::Network, app.st.SysInfo),
                      wire::Link::Network);
    });
}

}  // namespace mxa
