#include "pages/zigbee_param.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/mac_address.h"
#include "params/settings_io.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

constexpr uint8_t kFcReadZigbee = 0x39;
constexpr uint8_t kFcWriteZigbee = 0x40;
constexpr uint8_t kFcTestZigbee = 0x41;
constexpr size_t kZigbeeFrameLength = 41;  // read reply and write request
// The write's acknowledgement is not read, the test reply only for its result byte: a
// whole frame this long is all their branches need (the device sends 41 and 9 bytes).
constexpr size_t kWriteAckLength = wire::kMinFrame;
constexpr size_t kTestAckLength = wire::kMinFrame + wire::kZigbeeTestResultLength;
constexpr int32_t kNetObjCommCfg = 14000;
constexpr int32_t kSubZigbee = 1;
constexpr int kFirstChannelBit = 11;  // channel box i is radio channel 11 + i

bool is_hex_digit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

std::string text_of(const QLineEdit* box) { return box->text().toStdString(); }

// The eight MAC or EXP boxes; the first whose text holds anything but hexadecimal digits
// gets the focus with its text selected, and its number is returned.
std::optional<int> first_bad_hex_box(const std::array<QLineEdit*, 8>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QString text = boxes[i]->text();
        if (std::all_of(text.begin(), text.end(), is_hex_digit)) continue;
        set_focus(boxes[i]);
        boxes[i]->selectAll();
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// The boxes' bytes; an empty box gives 0.
std::array<uint8_t, 8> hex_bytes(const std::array<QLineEdit*, 8>& boxes) {
    std::array<uint8_t, 8> out{};
    for (size_t i = 0; i < boxes.size(); ++i) out[i] = mac_box_value(boxes[i]->text());
    return out;
}

bool all_zero(const std::array<uint8_t, 8>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

void show_box(App& app, const QString& text) { app.dialogs.MsgBox(text, MsgButtons::Ok, MsgIcon::None, app.title); }

// The check box's value: 0 unticked, 1 ticked, 2 greyed.
uint8_t check_value(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

void set_check_value(QCheckBox* box, uint8_t value) {
    if (value > 2) throw Error::invalid_property();
    box->setTristate(value == 2);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void set_text_if_changed(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

// The write's collection and checks over a copy of the set: the set takes it only when
// every check has passed. Nothing when the write is refused (its message already shown).
std::optional<wire::ZigbeeParamBlock> collect_write(App& app, wire::ZigbeeParamBlock z) {
    auto& f = app.f;
    const int role = f.Combo_zlogic->currentIndex();
    const int net_type = f.Combo_Nettype->currentIndex();
    if (role < 0 || net_type < 0) throw Error::overflow();
    z.ZigbeeRole = static_cast<uint8_t>(role);
    z.ZigbeeNetType = static_cast<uint8_t>(net_type);
    const auto device_no = read_strict(text_of(f.Text_DNO), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max());
    z.ZigbeeDeviceNo = static_cast<uint16_t>(device_no & 0xFFFF);
    z.ZigbeeEnable = check_value(f.Zigbee_Enable);
    uint32_t mask = 0;
    for (size_t i = 0; i < f.Check1.size(); ++i)
        if (f.Check1[i]->isChecked()) mask |= 1u << i;

    QString message;
    if (z.ZigbeeEnable == 1 && mask == 0) message += QStringLiteral("至少选择一个通信信道\n\r");
    z.ZigbeeChannelMask = mask << kFirstChannelBit;

    // A syntax error ends the check at once, before the gathered message is shown.
    if (const auto bad = first_bad_hex_box(f.txt_AC)) {
        show_box(app, QStringLiteral("zigbee参数中的 ") + QString::number(*bad) + QStringLiteral("号Mac地址书写错误"));
        return std::nullopt;
    }
    if (const auto bad = first_bad_hex_box(f.txt_EXPAN)) {
        show_box(app, QLatin1Char(' ') + QString::number(*bad) + QStringLiteral("号EXPANID地址书写错误"));
        return std::nullopt;
    }
    z.ZigbeeMac = hex_bytes(f.txt_AC);
    if (all_zero(z.ZigbeeMac)) message += QStringLiteral("MAC地址不能全为零\n\r");
    z.ZigbeeExtPanId = hex_bytes(f.txt_EXPAN);
    if (all_zero(z.ZigbeeExtPanId)) message += QStringLiteral("EXPANID地址不能全为零");

    // The chain address box holds 0..255 at all times (its edit handler sees to it).
    z.ZigbeeChainAddr = static_cast<uint8_t>(read_strict(text_of(f.Text_ChainAddr), 0, 255));

    if (!message.isEmpty()) {
        show_box(app, message);
        return std::nullopt;
    }
    return z;
}

// Cuts a MAC or EXP box to two characters; the third character typed moves the focus on.
void hex_box_change(App& app, const std::array<QLineEdit*, 8>& boxes, int index) {
    if (index < 0 || index >= static_cast<int>(boxes.size())) throw Error::subscript();
    QLineEdit* box = boxes[static_cast<size_t>(index)];
    if (box->text().size() <= 2) return;
    box->setText(box->text().left(2));
    set_focus(index + 1 < static_cast<int>(boxes.size()) ? static_cast<QWidget*>(boxes[static_cast<size_t>(index) + 1])
                                                         : app.f.Cmd_WritezParam);
}

}  // namespace

void Cmd_ReadzParam_Click(App& app) {
    app.trap("Cmd_ReadzParam_Click(Form1)", [&] {
        if (app.f.optComm[0]->isChecked())
            push_cmd(app.st, sop::OpReadZigbee);
        else if (app.f.optComm[1]->isChecked())
            push_cmd(app.st, nop::OpReadZigbee);
    });
}

void Cmd_WritezParam_Click(App& app) {
    app.trap("Cmd_WritezParam_Click(Form1)", [&] {
        const std::optional<wire::ZigbeeParamBlock> checked = collect_write(app, app.st.Zigbee);
        if (!checked) return;
        app.st.Zigbee = *checked;
        if (app.f.optComm[0]->isChecked())
            push_cmd(app.st, sop::OpWriteZigbee);
        else if (app.f.optComm[1]->isChecked())
            push_cmd(app.st, nop::OpWriteZigbee);
    });
}

void Cmd_TestZigbee_Click(App& app) {
    app.trap("Cmd_TestZigbee_Click(Form1)", [&] {
        if (app.f.optComm[0]->isChecked()) push_cmd(app.st, sop::OpTestZigbee);
    });
}

void WriteZigbeeParam(App& app) {
    app.trap("WriteZigbeeParam(Form1)", [&] {
        if (app.f.optComm[0]->isChecked())
            send_serial_request(app, kFcWriteZigbee, wire::encode_zigbee_block(app.st.Zigbee), kZigbeeFrameLength);
        else if (app.f.optComm[1]->isChecked())
            send_net_write(app, wire::encode_zigbee_net_write(app.st.Zigbee));
    });
}

void apply_zigbee_read(App& app, const wire::ZigbeeParamBlock& block) {
    app.st.Zigbee = block;
    ShowZigbeeParam(app);
}

void ShowZigbeeParam(App& app) {
    app.trap("ShowZigbeeParam(Form1)", [&] {
        auto& f = app.f;
        const wire::ZigbeeParamBlock& z = app.st.Zigbee;
        // A code the list lacks stops the display at that control.
        set_list_index(f.Combo_zlogic, z.ZigbeeRole);
        set_list_index(f.Combo_Nettype, z.ZigbeeNetType);
        f.Text_DNO->setText(QString::number(z.ZigbeeDeviceNo));
        for (size_t i = 0; i < f.txt_AC.size(); ++i) f.txt_AC[i]->setText(mac_hex(z.ZigbeeMac[i]));
        for (size_t i = 0; i < f.txt_EXPAN.size(); ++i) f.txt_EXPAN[i]->setText(mac_hex(z.ZigbeeExtPanId[i]));
        set_check_value(f.Zigbee_Enable, z.ZigbeeEnable);
        for (size_t k = 0; k < f.Check1.size(); ++k)
            f.Check1[k]->setChecked((z.ZigbeeChannelMask >> (kFirstChannelBit + k)) & 1u);
        std::vector<QWidget*> controls{f.Combo_zlogic, f.Combo_Nettype, f.Text_DNO, f.Zigbee_Enable,
                                       f.Cmd_ReadzParam, f.Cmd_WritezParam, f.Cmd_TestZigbee, f.Cmd_Advance};
        controls.insert(controls.end(), f.txt_AC.begin(), f.txt_AC.end());
        controls.insert(controls.end(), f.txt_EXPAN.begin(), f.txt_EXPAN.end());
        controls.insert(controls.end(), f.Check1.begin(), f.Check1.end());
        for (QWidget* c : controls) c->setEnabled(true);
        f.Text_ChainAddr->setText(QString::number(z.ZigbeeChainAddr));
    });
}

void Text_DNO_Change(App& app) {
    app.trap("Text_DNO_Change(Form1)", [&] {
        QLineEdit* box = app.f.Text_DNO;
        if (box->text().isEmpty()) return;
        const double v = round_half_even(leading_number(text_of(box)));
        if (!std::isfinite(v)) throw Error::overflow();
        // The low 16 bits of the whole number: fmod is exact, so no range is lost.
        double low = std::fmod(v, 65536.0);
        if (low < 0) low += 65536.0;
        set_text_if_changed(box, QString::number(static_cast<uint32_t>(low)));
    });
}

void Text_ChainAddr_Change(App& app) {
    app.trap("Text_ChainAddr_Change(Form1)", [&] {
        QLineEdit* box = app.f.Text_ChainAddr;
        if (box->text().isEmpty()) {
            box->setText(QStringLiteral("0"));
            return;
        }
        const QString typed = box->text();
        const std::optional<double> v = parse_number(typed.toStdString());
        const double r = v ? round_half_even(*v) : -1;
        if (r >= 0 && r <= 255) return;
        show_box(app, QStringLiteral("输入地址错，请重新输入"));
        // A read shown while the box was open has put a valid address there: it stays.
        if (box->text() == typed) box->setText(QStringLiteral("0"));
    });
}

void txt_AC_Change(App& app, int index) {
    app.trap("txt_AC_Change(Form1)", [&] { hex_box_change(app, app.f.txt_AC, index); });
}

void txt_EXPAN_Change(App& app, int index) {
    app.trap("txt_EXPAN_Change(Form1)", [&] { hex_box_change(app, app.f.txt_EXPAN, index); });
}

QString zigbee_test_text(uint8_t code) {
    switch (code) {
        case 0: return QStringLiteral("测试zigbee成功");
        case 1: return QStringLiteral("测试zigbee失败:  设备未上线");
        case 2: return QStringLiteral("测试zigbee失败:  设备不通信");
        default: return QStringLiteral("测试zigbee失败:  未知错误");
    }
}

void install_zigbee(App& app) {
    app.serial_builders[sop::OpWriteZigbee] = WriteZigbeeParam;
    app.net_builders[nop::OpWriteZigbee] = [](App& a) {
        WriteZigbeeParam(a);
        return true;
    };
    // A reply too short for the block is refused before the set or the executor is touched.
    app.serial_branches[kFcReadZigbee] = [](App& a, const wire::Bytes& frame) {
        const auto block = wire::decode_zigbee_block(serial_reply_payload(frame, kZigbeeFrameLength));
        resume_executor(a);
        a.set_status(QStringLiteral("读取zigbee参数成功"));
        apply_zigbee_read(a, block);
    };
    app.serial_branches[kFcWriteZigbee] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写入zigbee参数成功"));
        resume_executor(a);
    };
    app.serial_branches[kFcTestZigbee] = [](App& a, const wire::Bytes& frame) {
        const uint8_t code = wire::decode_zigbee_test(serial_reply_payload(frame, kTestAckLength));
        a.set_status(zigbee_test_text(code));
        resume_executor(a);
    };
    app.serial_short_replies[kFcWriteZigbee] = kWriteAckLength;
    app.serial_short_replies[kFcTestZigbee] = kTestAckLength;
    app.net_branches[NetKey{false, kNetObjCommCfg, kSubZigbee}] = [](App& a, const wire::Bytes& datagram) {
        const auto block = wire::decode_zigbee_block(net_reply_payload(datagram, wire::kZigbeeBlockLength));
        resume_executor(a);
        a.set_status(QStringLiteral("读取zigbee参数成功"));
        apply_zigbee_read(a, block);
    };
    app.net_branches[NetKey{true, kNetObjCommCfg, kSubZigbee}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写入zigbee参数成功"));
        resume_executor(a);
    };
}

}  // namespace mxa
