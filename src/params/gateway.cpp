/*
 * Writes the device's default gateway and subnet mask from eight octet boxes, and shows the values
 * a read returns. bt_NetGate_Click queues the write. When the executor runs it, WriteNetGate
 * builds the block and sends it on the link chosen in optComm. The read and write reply branches
 * of both links fill the boxes or set the status, then resume the executor.
 */
#include "params/gateway.h"

#include <QLineEdit>
#include <QRadioButton>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/settings_io.h"
#include "wire/device_settings.h"
#include "wire/number_text.h"

namespace mxa {

namespace {

// Serial function codes of the read and write; the read frame is longer because its reply carries
// the block.
constexpr uint8_t kFcReadNetGate = 0x4D;
constexpr uint8_t kFcWriteNetGate = 0x4E;
constexpr size_t kReadFrameLength = 15;
constexpr size_t kWriteReplyLength = 7;
constexpr int32_t kNetObjCommCfg = 14000;

// byte(text): the whole text as a number, rounded half to even, within 0..255.
uint8_t octet(const QLineEdit* box) { return static_cast<uint8_t>(read_strict(box->text().toStdString(), 0, 255)); }

// The boxes are converted in the order gateway 0, mask 0, gateway 1, ...; the first that
// fails ends the build.
wire::NetGateBlock block_from_boxes(App& app) {
    wire::NetGateBlock block;
    for (size_t i = 0; i < 4; ++i) {
        // Gateway and mask octets alternate, so a bad mask 0 stops the build before gateway 1 is
        // read.
        block.gateway[i] = octet(app.f.txtGate[i]);
        block.mask[i] = octet(app.f.txtSubNet[i]);
    }
    return block;
}

}  // namespace

void bt_NetGate_Click(App& app) {
    app.trap("bt_NetGate_Click(Form1)", [&] { push_cmd(app.st, sop::OpWriteNetGate); });
}

void WriteNetGate(App& app) {
    app.trap("WriteNetGate(Form1)", [&] {
        const auto& f = app.f;
        // The block is built inside each branch, so with neither link option checked no box is
        // read and nothing is sent.
        if (f.optComm[0]->isChecked())
            send_serial_request(app, kFcWriteNetGate, wire::encode_net_gate_block(block_from_boxes(app)),
                                kWriteReplyLength);
        else if (f.optComm[1]->isChecked())
            send_net_write(app, wire::encode_net_gate_block(block_from_boxes(app)));
    });
}

void DistributeNetGate(App& app, wire::ByteView payload) {
    app.trap("DistributeNetGate(Form1)", [&] {
        const wire::NetGateBlock block = wire::decode_net_gate_block(payload);
        for (size_t i = 0; i < 4; ++i) {
            // Each octet is shown as an unsigned decimal in 0..255.
            app.f.txtGate[i]->setText(QString::number(block.gateway[i]));
            app.f.txtSubNet[i]->setText(QString::number(block.mask[i]));
        }
    });
}

void install_gateway(App& app) {
    app.serial_builders[sop::OpWriteNetGate] = WriteNetGate;
    app.net_builders[nop::OpWriteNetGate] = [](App& a) {
        WriteNetGate(a);
        return true;
    };
    app.serial_branches[kFcReadNetGate] = [](App& a, const wire::Bytes& frame) {
        const wire::ByteView block = serial_reply_payload(frame, kReadFrameLength);
        a.set_status(QStringLiteral("读取网关信息成功"));
        // The boxes are filled before the executor is resumed.
        DistributeNetGate(a, block);
        resume_executor(a);
    };
    app.serial_branches[kFcWriteNetGate] = [](App& a, const wire::Bytes& frame) {
        serial_reply_payload(frame, kWriteReplyLength);
        a.set_status(QStringLiteral("写入网关信息成功"));
        resume_executor(a);
    };
    // The network read reply follows the same order as the serial one.
    app.net_branches[NetKey{false, kNetObjCommCfg, 5}] = [](App& a, const wire::Bytes& datagram) {
        const wire::ByteView block = net_reply_payload(datagram, wire::kNetGateBlockLength);
        a.set_status(QStringLiteral("读取网关信息成功"));
        DistributeNetGate(a, block);
        resume_executor(a);
    };
    app.net_branches[NetKey{true, kNetObjCommCfg, 7}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写入网关信息成功"));
        resume_executor(a);
    };
}

}  // namespace mxa
