/*
 * Builds the one read the idle poll sends per run. On the serial link PollPhase alternates the
 * linearised read (0x09) with the AO/DI/DO read (0x0D). While ZFMode is non-zero, PollPhase stays
 * 0 after the pending 0x0D, so every later run sends the raw-code read (0x08). On the Ethernet
 * link NetPollPhase alternates sub-index 9 (8 while editing) with 13 of device 10003.
 */
#include "calib/idle_poll.h"

#include "core/app.h"
#include "core/net_link.h"
#include "core/serial_link.h"

namespace mxa {

namespace {

constexpr int32_t kDeviceIndex = 10003;

void send_read(App& app, uint8_t fc, int16_t reply_length) {
    auto& st = app.st;
    st.SendLength = 7;
    st.ReplyLength = reply_length;
    st.ComBuf.assign(7, 0);
    st.ComBuf[2] = fc;
    SendCommand(app);
}

}  // namespace

void ReadData(App& app) {
    app.trap("ReadData(Form1)", [&] {
        auto& st = app.st;
        if (st.PollPhase == 1) {
            st.PollPhase = 0;
            send_read(app, 0x0D, 31);
        } else if (st.ZFMode == 0) {
            st.PollPhase = 1;
            send_read(app, 0x09, 29);
        } else {
            send_read(app, 0x08, 51);
        }
    });
}

bool CircularRead(App& app) {
    return app.trap("CircularRead(Form1)", [&] {
        auto& st = app.st;
        st.NetIndex = kDeviceIndex;
        st.CmdArg = 0;
        if (st.NetPollPhase == 0) {
            st.NetSubIndex = st.ZFMode == 0 ? 9 : 8;
            st.NetPollPhase = 1;
        } else {
            st.NetPollPhase = 0;
            st.NetSubIndex = 13;
        }
        ReadCmd(app);
    });
}

}  // namespace mxa
