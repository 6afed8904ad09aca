// Arbitrary bytes as a datagram from the selected device, and as an announcement on the
// discovery port: the header checks, the dispatch and every reply branch the main
// window installs must take them without reading past the datagram.
//
// Byte 0 of the input chooses which request the datagram answers (so that every branch
// is reachable); the rest is the datagram. Its sequence number is made the expected one.

#include <QComboBox>

#include <cstdint>
#include <iterator>

#include "core/app.h"
#include "core/discovery.h"
#include "core/net_dispatch.h"
#include "fuzz/fuzz_window.h"
#include "wire/bytes.h"

namespace {

// The requests whose replies have branches: index, sub-index, offset.
struct Request {
    int32_t index, sub, offset;
};
constexpr Request kRequests[] = {
    {10003, 0, 1},  {10003, 1, 0},  {10003, 2, 0},   {10003, 3, 0},  {10003, 4, 0},  {10003, 5, 0},
    {10003, 8, 0},  {10003, 9, 0},  {10003, 10, 0},  {10003, 12, 0}, {10003, 13, 0}, {10003, 14, 256},
    {10003, 16, 0}, {10003, 17, 0}, {10003, 18, 0},  {10003, 19, 0}, {10003, 20, 0}, {10003, 21, 0},
    {10003, 22, 0}, {10003, 23, 0}, {10003, 25, 0},  {10003, 26, 0}, {10003, 27, 0}, {10010, 1, 0},
    {10010, 2, 0},  {107, 0, 0},    {107, 0, 256},   {107, 59, 0},   {107, 257, 0},  {11008, 0, 0},
    {14000, 1, 0},  {14000, 3, 0},  {14000, 4, 0},   {14000, 5, 0},  {14000, 6, 0},  {14000, 7, 0},
    {15000, 0, 0},  {10003, 6, 0},  {10003, 7, 0},   {10003, 11, 0}, {10003, 28, 0},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mxa::fuzz::window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mxa::fuzz::Window& w = mxa::fuzz::window();
    if (size == 0) return 0;
    w.dialogs.shown.clear();
    auto& st = w.app->st;
    const Request& r = kRequests[data[0] % std::size(kRequests)];
    const mxa::wire::Bytes datagram(data + 1, data + size);
    const uint16_t seq = datagram.size() >= 8 ? static_cast<uint16_t>(datagram[6] | (datagram[7] << 8)) : 0;
    st.NetReadSeq = st.NetWriteSeq = seq;
    st.LastReadRequest = st.LastWriteRequest = {seq, r.index, r.sub, r.offset};
    w.app->trap("wsckR_W_DataArrival(Form1)", [&] { mxa::dispatch_net_reply(*w.app, datagram); });
    mxa::wsckDeviceQuery_DataArrival(*w.app, datagram);
    // Many inputs announce new devices: keep the list short between inputs.
    if (st.DeviceList && st.DeviceList->size() > 8) {
        mxa::stop_network(*w.app);
        w.app->f.cmbDevice->clear();
    }
    return 0;
}
