/*
 * Handles the device's MAC address in six hexadecimal text boxes. bt_MAC_Click can first fill them
 * from the production date and series (automatic mode), checks that each box holds only hex
 * digits, and queues the write for the selected link. The executor later calls WriteMAC, which
 * reads the boxes again and sends the six bytes over serial or network. Read replies pass through
 * DistributeMAC into the boxes; each reply branch sets the status, and the write branches and the
 * serial read branch also resume the executor.
 */
#include "params/mac_address.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <limits>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/settings_io.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/device_settings.h"
#include "wire/number_text.h"

namespace mxa {

namespace {

constexpr uint8_t kFcWriteMac = 0x24;
constexpr uint8_t kFcReadMac = 0x25;
// Passed both as the serial request length and as the expected reply length for function codes
// 0x24 and 0x25.
constexpr size_t kMacFrameLength = 13;

// Hex of a number as the automatic address takes it: rounded half to even, a negative
// value in its two's complement (the box keeps the first two digits).
QString number_hex(double v) {
    const double r = round_half_even(v);
    // Negatives down to INT32_MIN pass the check and wrap through the int64 and uint32 casts, so
    // -1 gives "FFFFFFFF"; rounding is half to even, so 2.5 gives 2.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<uint32_t>::max()) throw Error::overflow();
    return mac_hex(static_cast<uint32_t>(static_cast<int64_t>(r)));
}

// The automatic address 00-FC-year-month-day-series into the boxes; a series above 255
// puts its high byte in front of the month digit.
void fill_automatic(App& app) {
    auto& f = app.f;
    const QDate date = f.datePicker->date();
    f.txt_MAC[0]->setText(QStringLiteral("00"));
    f.txt_MAC[1]->setText(QStringLiteral("FC"));
    // Two-digit year in hex: 2024 gives 24, shown as "18".
    f.txt_MAC[2]->setText(mac_hex(static_cast<uint64_t>(date.year() % 100)));
    f.txt_MAC[3]->setText(mac_hex(static_cast<uint64_t>(date.month())));
    f.txt_MAC[4]->setText(mac_hex(static_cast<uint64_t>(date.day())));
    const QString series = f.txtSeries->text();
    // Only the number the text starts with counts here, so a series of 255 or less, including a
    // negative or fractional one, goes through number_hex.
    const double s = leading_number(series.toStdString());
    if (s > 255) {
        // A series above 255 is read again strictly, so the whole trimmed text must be an int32.
        // For example, 300 (0x12C) puts "2C" in the last box and "1" before the month digits,
        // making month 5 read "15".
        const int64_t v = read_strict(series.trimmed().toStdString(), std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max());
        f.txt_MAC[5]->setText(mac_hex(static_cast<uint64_t>(v & 0xFF)));
        // The box keeps its first two characters.
        f.txt_MAC[3]->setText(mac_hex(static_cast<uint64_t>((v >> 8) & 0xFF)) + f.txt_MAC[3]->text().trimmed());
    } else {
        f.txt_MAC[5]->setText(number_hex(s));
    }
}

wire::MacBlock mac_from_boxes(App& app) {
    wire::MacBlock mac{};
    // mac_box_value throws for a box above FF; the trap of the calling builder receives it.
    for (size_t k = 0; k < mac.size(); ++k) mac[k] = mac_box_value(app.f.txt_MAC[k]->text());
    return mac;
}

}  // namespace

bool is_hex_digit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

QString mac_hex(uint64_t v) { return QString::number(v, 16).toUpper(); }

uint8_t mac_box_value(const QString& text) {
    uint32_t v = 0;
    for (const QChar c : text) {
        if (!is_hex_digit(c)) break;
        // The check follows each digit, so "100" throws at its third digit; a non-hex character
        // ends the number, keeping the digits before it, and an empty box gives 0.
        v = v * 16 + static_cast<uint32_t>(QString(c).toUInt(nullptr, 16));
        if (v > 0xFF) throw Error::overflow();
    }
    return static_cast<uint8_t>(v);
}

void ophandornot_Click(App& app) {
    // Position 0 of ophandornot is manual entry; the boxes are editable only then.
    const bool manual = app.f.ophandornot[0]->isChecked();
    for (QLineEdit* box : app.f.txt_MAC) box->setEnabled(manual);
}

void txt_MAC_GotFocus(App& app, int index) { app.f.txt_MAC[static_cast<size_t>(index)]->selectAll(); }

void bt_MAC_Click(App& app) {
    app.trap("bt_MAC_Click(Form1)", [&] {
        auto& f = app.f;
        // In automatic mode the boxes are refilled first, so the check below applies to the
        // generated text.
        if (f.ophandornot[1]->isChecked()) fill_automatic(app);
        for (size_t k = 0; k < f.txt_MAC.size(); ++k) {
            QLineEdit* box = f.txt_MAC[k];
            const QString text = box->text();
            // An empty box passes, because all_of holds on an empty range; it is later read as 0.
            if (std::all_of(text.begin(), text.end(), is_hex_digit)) continue;
            set_focus(box);
            box->selectAll();
            // The box number in the message is the 0-based index k.
            app.dialogs.MsgBox(QLatin1Char(' ') + QString::number(k) + QStringLiteral("号地址书写错误"), MsgButtons::Ok,
                               MsgIcon::None, app.title);
            return;
        }
        // optComm[0] is the serial link and optComm[1] the network link; with neither checked
        // nothing is queued.
        if (f.optComm[0]->isChecked()) {
            push_cmd(app.st, sop::OpWriteMac);
        } else if (f.optComm[1]->isChecked()) {
            push_cmd(app.st, nop::OpWriteMac);
        } else {
            return;
        }
        app.st.CmdArg = 0;
    });
}

void WriteMAC(App& app) {
    app.trap("WriteMAC(Form1)", [&] {
        const auto& f = app.f;
        // The boxes are read at send time, not at queueing time, so edits made in between are what
        // gets sent.
        if (f.optComm[0]->isChecked())
            send_serial_request(app, kFcWriteMac, wire::encode_mac_block(mac_from_boxes(app)), kMacFrameLength);
        else if (f.optComm[1]->isChecked())
            send_net_write(app, wire::encode_mac_block(mac_from_boxes(app)));
    });
}

void DistributeMAC(App& app, wire::ByteView payload) {
    app.trap("DistributeMAC(Form1)", [&] {
        const wire::MacBlock mac = wire::decode_mac_block(payload);
        // Bytes are shown without leading zeros, so 0x0A appears as "A"; mac_box_value reads it
        // back as the same byte.
        for (size_t k = 0; k < mac.size(); ++k) app.f.txt_MAC[k]->setText(mac_hex(mac[k]));
    });
}

void install_mac_address(App& app) {
    app.serial_builders[sop::OpWriteMac] = WriteMAC;
    // The network builder returns true whatever WriteMAC did inside its trap.
    app.net_builders[nop::OpWriteMac] = [](App& a) {
        WriteMAC(a);
        return true;
    };
    app.serial_branches[kFcWriteMac] = [](App& a, const wire::Bytes& frame) {
        serial_reply_payload(frame, kMacFrameLength);
        resume_executor(a);
        a.set_status(QStringLiteral("写设备MAC地址成功"));
    };
    app.serial_branches[kFcReadMac] = [](App& a, const wire::Bytes& frame) {
        const wire::ByteView mac = serial_reply_payload(frame, kMacFrameLength);
        // The executor resumes before the boxes are filled from the reply.
        resume_executor(a);
        a.set_status(QStringLiteral("读设备MAC地址成功"));
        DistributeMAC(a, mac);
    };
    // The network read branch only shows the address; it does not resume the executor, while the
    // network write branch does.
    app.net_branches[NetKey{false, 10003, 16}] = [](App& a, const wire::Bytes& datagram) {
        const wire::ByteView mac = net_reply_payload(datagram, wire::kMacBlockLength);
        a.set_status(QStringLiteral("读设备MAC地址成功"));
        DistributeMAC(a, mac);
    };
    app.net_branches[NetKey{true, 10003, 19}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写MAC地址成功"));
        resume_executor(a);
    };
}

}  // namespace mxa
