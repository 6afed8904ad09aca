/*
 * Reads and writes the AI channel alarm limits over whichever link optComm selects. Clicks only
 * queue operations on the command stack. When the write operation runs, WriteAIWarning encodes the
 * limits from the txt_AIUp and txt_AIDown boxes. When a read reply arrives, the executor resumes
 * and DistributeAIWarning paints the sapAI lamps from the mask and refills the boxes.
 */
#include "calib/ai_alarms.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "calib/box_number.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "wire/calib_blocks.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

// The alarm ids are the same on both links.
static_assert(sop::OpReadAiAlarm == nop::OpReadAiAlarm && sop::OpWriteAiAlarm == nop::OpWriteAiAlarm);

// Each box goes through limit_value, which throws on a refused text, so the exception leaves
// before any send call is made.
wire::AiLimits limits_from_boxes(App& app) {
    wire::AiLimits x;
    for (size_t i = 0; i < wire::kChannels; ++i) {
        // Up then down per channel, so the first bad box in channel order is the one that stops
        // the build.
        x.up[i] = limit_value(app.f.txt_AIUp[i]->text());
        x.down[i] = limit_value(app.f.txt_AIDown[i]->text());
    }
    return x;
}


}  // namespace

int16_t limit_value(const QString& text) { return leading_int16(text); }

bool WriteAIWarning(App& app) {
    return app.trap("WriteAIWarning(Form1)", [&] {
        // With neither radio checked nothing is encoded or sent.
        if (app.f.optComm[0]->isChecked())
            send_serial_request(app, 0x33, wire::encode_ai_limits(limits_from_boxes(app)), 39);
        else if (app.f.optComm[1]->isChecked())
            send_net_write(app, wire::encode_ai_limits(limits_from_boxes(app)));
    });
}

void DistributeAIWarning(App& app, wire::ByteView payload) {
    app.trap("DistributeAIWarning(Form1)", [&] {
        const wire::AiAlarmBlock block = wire::decode_ai_alarm(payload);
        for (size_t i = 0; i < wire::kChannels; ++i) {
            // Bit i of the mask lights channel i; mask 0x0005 paints channels 0 and 2 red and
            // every other channel white.
            set_back_color(app.f.sapAI[i], (block.mask >> i) & 1 ? kColorError : kColorWhite);
            app.f.txt_AIUp[i]->setText(QString::number(block.up[i]));
            app.f.txt_AIDown[i]->setText(QString::number(block.down[i]));
        }
    });
}

void serial_ai_alarm_reply(App& app, const wire::Bytes& frame) {
    // The executor resumes before parsing, and DistributeAIWarning traps its own errors, so a bad
    // payload does not hold up the next queued operation.
    resume_executor(app);
    app.set_status(QStringLiteral("读取AI通道报警灯成功"));
    DistributeAIWarning(app, wire::frame_payload(frame));
}

void serial_ai_alarm_written(App& app, const wire::Bytes&) {
    resume_executor(app);
    app.set_status(QStringLiteral("写入AI通道报警值成功"));
}

void cmdFreshAI_Click(App& app) {
    app.trap("cmdFreshAI_Click(Form1)", [&] { push_cmd(app.st, sop::OpReadAiAlarm); });
}

void cmd_ReadAIWarning_Click(App& app) {
    app.trap("cmd_ReadAIWarning_Click(Form1)", [&] { cmdFreshAI_Click(app); });
}

void cmd_WriteAIWarning_Click(App& app) {
    app.trap("cmd_WriteAIWarning_Click(Form1)", [&] {
        // The read is pushed before the write and the later push runs first, so the write goes out
        // and its read-back follows.
        cmd_ReadAIWarning_Click(app);
        push_cmd(app.st, sop::OpWriteAiAlarm);
    });
}

}  // namespace mxa
