/*
 * Keeps the 18 lamp states in LightStateData and mirrors them as button colours. A click flips one
 * state at once and queues a write with a read after it. Both write builders encode the whole
 * array. Both read replies replace the array through apply_lamps and differ only in how a byte
 * other than 0 or 1 is painted.
 */
#include "calib/lamps.h"

#include <QPushButton>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "wire/net_frame.h"
#include "wire/output_blocks.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

// One id serves both links, so pushing the serial ids below is correct on either link.
static_assert(sop::OpWriteLamps == nop::OpWriteLamps && sop::OpReadLamps == nop::OpReadLamps);

// Takes the 18 states; `paint` gives a state's colour, or nothing to leave it.
template <class Paint>
void apply_lamps(App& app, wire::ByteView payload, Paint paint) {
    const wire::LampStates s = wire::decode_lamps(payload);
    // The raw bytes are kept even where paint leaves the colour unchanged.
    app.st.LightStateData = s;
    for (size_t k = 0; k < s.size(); ++k)
        if (const std::optional<QColor> c = paint(s[k])) set_back_color(app.f.LightState[k], *c);
}

}  // namespace

void LightState_Click(App& app, int i) {
    app.trap("LightState_Click(Form1)", [&] {
        // at() throws for an index outside 0..17, which ends the click inside the trap.
        uint8_t& state = app.st.LightStateData.at(static_cast<size_t>(i));
        QPushButton* b = app.f.LightState.at(static_cast<size_t>(i));
        if (state == 1) {
            state = 0;
            set_back_color(b, button_face());
        } else if (state == 0) {
            state = 1;
            set_back_color(b, kColorOn);
        }
        // The read is pushed first so it runs after the write and replaces the states with the
        // device's.
        push_cmd(app.st, sop::OpReadLamps);
        push_cmd(app.st, sop::OpWriteLamps);
    });
}

void WriteLightState_S(App& app) {
    app.trap("WriteLightState_S(Form1)", [&] {
        send_serial_request(app, 0x18, wire::encode_lamps(app.st.LightStateData), 25);
    });
}

bool StoreLightState(App& app) {
    return app.trap("StoreLightState(Form1)", [&] { app.st.NetTxData = wire::encode_lamps(app.st.LightStateData); });
}

void serial_lamps_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读出小灯状态"));
    apply_lamps(app, wire::frame_payload(frame),
                [](uint8_t v) -> std::optional<QColor> { return v == 1 ? kColorOn : button_face(); });
    resume_executor(app);
}

void DistributeLightState(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeLightState(Form1)", [&] {
        apply_lamps(app, wire::reply_payload(datagram), [](uint8_t v) -> std::optional<QColor> {
            if (v == 0) return button_face();
            if (v == 1) return kColorOn;
            return std::nullopt;
        });
    });
}

}  // namespace mxa
