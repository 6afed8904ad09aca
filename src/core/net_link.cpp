/*
 * Builds and sends the read and write requests of the current operation from the AppState fields.
 * Each send first advances that service's sequence number and records the request, so that a reply
 * can be matched against it. The reply timer is armed only after the send.
 */
#include "core/net_link.h"

#include "core/app.h"
#include "wire/net_frame.h"

namespace mxa {

namespace {

uint16_t low16(int32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }

// Wraps 65535 to 0, so sequence numbers always fit in 16 bits and low16 loses nothing; starting
// from 0, the first request carries 1.
int32_t next_seq(int32_t seq) { return seq >= 65535 ? 0 : seq + 1; }

}  // namespace

void ReadCmd(App& app) {
    app.trap("ReadCmd(Form1)", [&] {
        auto& st = app.st;
        st.NetReadSeq = next_seq(st.NetReadSeq);
        const wire::Bytes request =
            wire::make_read_request(low16(st.NetReadSeq), low16(st.NetIndex), low16(st.NetSubIndex), low16(st.CmdArg));
        st.LastReadRequest = {low16(st.NetReadSeq), st.NetIndex, st.NetSubIndex, st.CmdArg};
        app.wsckR_W.send(request);
        app.t.timMscon.setEnabled(true);
    });
}

void WriteCmd(App& app) {
    app.trap("WriteCmd(Form1)", [&] {
        auto& st = app.st;
        st.NetWriteSeq = next_seq(st.NetWriteSeq);
        const wire::Bytes request = wire::make_write_request(low16(st.NetWriteSeq), low16(st.NetIndex),
                                                             low16(st.NetSubIndex), low16(st.CmdArg), st.NetTxData);
        st.LastWriteRequest = {low16(st.NetWriteSeq), st.NetIndex, st.NetSubIndex, st.CmdArg};
        // Write sub-indices 4, 10 and 11 get a 10 s timer interval before the timer starts; other
        // writes leave the interval as it was.
        if (st.NetSubIndex == 4 || st.NetSubIndex == 10 || st.NetSubIndex == 11) app.t.timMscon.setInterval(10000);
        app.wsckR_W.send(request);
        app.t.timMscon.setEnabled(true);
    });
}

}  // namespace mxa
