/*
 * Reads and writes the eight engineering calibration values in prjTxt. A read reply fills the
 * boxes and enables cmdWriteprj. A write checks every box first and sends nothing unless all pass.
 * The serial write is frame 0x11; the network write goes through WriteCmd. cmdWriteprj_Click
 * queues a read before the write on the selected link, so the write runs first and the read-back
 * refreshes the boxes.
 */
#include "calib/engineering_cal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "core/builder_box.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "wire/calib_blocks.h"
#include "wire/net_frame.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

// The eight boxes as values, or nothing after the message of the first refused box.
// A number beyond the 32-bit range throws (the builder's trap logs it).
std::optional<wire::I16Channels> checked_values(App& app) {
    wire::I16Channels v{};
    for (size_t c = 0; c < v.size(); ++c) {
        const std::string text = app.f.prjTxt[c]->text().toStdString();
        if (!is_number(text)) {
            builder_box(app, QStringLiteral("工程校准值错误!"), MsgButtons::Ok, MsgIcon::Exclamation,
                        QStringLiteral("提示"));
            // The first refused box ends the check with one message; later boxes are not looked
            // at.
            return std::nullopt;
        }
        // Read against the 32-bit range first, so "40000" parses and then gets the range message
        // below instead of throwing.
        const int64_t n =
            read_strict(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        if (n < -32768 || n > 32767) {
            builder_box(app, QStringLiteral("工程校准值超出范围!"), MsgButtons::Ok, MsgIcon::Exclamation,
                        QStringLiteral("提示"));
            return std::nullopt;
        }
        v[c] = static_cast<int16_t>(n);
    }
    return v;
}

void show_values(App& app, const wire::I16Channels& v) {
    for (size_t c = 0; c < v.size(); ++c) app.f.prjTxt[c]->setText(QString::number(v[c]));
    // The write button is enabled only once values have been shown.
    app.f.cmdWriteprj->setEnabled(true);
}

}  // namespace

void SetPrjval(App& app) {
    app.trap("SetPrjval(Form1)", [&] {
        const std::optional<wire::I16Channels> v = checked_values(app);
        if (!v) return;
        // The frame is built after the checks: a reply that arrives while a box of an
        // earlier check is open refills ComBuf.
        send_serial_request(app, 0x11, wire::encode_i16_channels(*v), 29);
    });
}

bool StorPrj(App& app) {
    return app.trap("StorPrj(Form1)", [&] {
        const std::optional<wire::I16Channels> v = checked_values(app);
        if (!v) return;
        app.st.NetTxData = wire::encode_i16_channels(*v);
        WriteCmd(app);
    });
}

void serial_prjval_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读工程校准值成功"));
    // The serial reply is decoded with kI16ChannelBlockLength, the network reply with
    // kI16ChannelValuesLength.
    show_values(app, wire::decode_i16_channels(wire::frame_payload(frame), wire::kI16ChannelBlockLength));
}

void serial_prjval_written(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("置工程校准值成功"));
    // Unlike the read reply, the write reply resumes the executor.
    resume_executor(app);
}

void DistriPrj(App& app, const wire::Bytes& datagram) {
    app.trap("DistriPrj(Form1)", [&] {
        // The min clamps the offset, so a datagram shorter than the header gives an empty payload
        // instead of an out-of-range subspan.
        const wire::ByteView payload =
            wire::ByteView(datagram).subspan(std::min(wire::kReplyPayloadOffset, datagram.size()));
        show_values(app, wire::decode_i16_channels(payload, wire::kI16ChannelValuesLength));
    });
}

void cmdWriteprj_Click(App& app) {
    app.trap("cmdWriteprj_Click(Form1)", [&] {
        auto& st = app.st;
        if (app.f.optComm[0]->isChecked()) {
            // Read pushed before write: the write runs first, then the read-back.
            push_cmd(st, sop::OpReadPrjval);
            push_cmd(st, sop::OpWritePrjval);
        } else if (app.f.optComm[1]->isChecked()) {
            push_cmd(st, nop::OpReadPrjval);
            push_cmd(st, nop::OpWritePrjval);
        }
    });
}

}  // namespace mxa
