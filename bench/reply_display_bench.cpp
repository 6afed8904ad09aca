// A reply from the wire to the window: the serial system-information reply checked,
// decoded and shown, one poll reply through the dispatcher, and the two largest page
// blocks (SM area, control information) into their page windows.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

#include "core/app.h"
#include "core/serial_dispatch.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_reply.h"
#include "wire/zigbee_block.h"

namespace {

struct Window {
    Window() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "bench";
        static char* argv[] = {arg0, nullptr};
        qapp = std::make_unique<QApplication>(argc, argv);
        app = std::make_unique<mxa::App>(dialogs, cp, QStringLiteral("/dev/null"));
        app->port_candidates = [] { return QStringList(); };
        form = std::make_unique<mxa::Form1>(*app, QString());
    }
    std::unique_ptr<QApplication> qapp;
    mxa::CodePage cp;
    mxa::ScriptedDialogs dialogs;
    std::unique_ptr<mxa::App> app;
    std::unique_ptr<mxa::Form1> form;
};

Window& window() {
    static Window w;
    return w;
}

void BM_SysInfoReplyToWindow(benchmark::State& state) {
    Window& w = window();
    mxa::wire::SysInfoReply r;
    r.rec.DeviceType = 12;
    r.rec.Series = 12;
    r.rec.ProdYear = {0xE8, 0x07};
    r.rec.ProdTime = {6, 15, 8, 0, 0};
    int series = 0;
    for (auto _ : state) {
        r.rec.Series = ++series % 9000;  // a new serial number each time: the decoder runs too
        const auto frame = mxa::wire::make_frame(0x01, mxa::wire::encode_sysinfo_reply(r, mxa::wire::Link::Serial));
        mxa::dispatch_serial_frame(*w.app, frame);
    }
}
BENCHMARK(BM_SysInfoReplyToWindow)->Unit(benchmark::kMicrosecond);

void BM_PollReplyToWindow(benchmark::State& state) {
    Window& w = window();
    const auto frame = mxa::wire::make_frame(0x09, mxa::wire::Bytes(22, 0x0B));
    for (auto _ : state) mxa::dispatch_serial_frame(*w.app, frame);
}
BENCHMARK(BM_PollReplyToWindow)->Unit(benchmark::kMicrosecond);

// A page reply with a value in every byte into its loaded page.
void page_reply(benchmark::State& state, uint8_t fc, size_t length) {
    Window& w = window();
    mxa::wire::Bytes payload(length);
    for (size_t i = 0; i < length; ++i) payload[i] = static_cast<uint8_t>(i * 7 + 1);
    const auto frame = mxa::wire::make_frame(fc, payload);
    mxa::dispatch_serial_frame(*w.app, frame);  // loads the page: not what is measured
    for (auto _ : state) mxa::dispatch_serial_frame(*w.app, frame);
}
void BM_SmReplyToPage(benchmark::State& state) { page_reply(state, 0x49, 512); }
BENCHMARK(BM_SmReplyToPage)->Unit(benchmark::kMicrosecond);
void BM_CtrlReplyToPage(benchmark::State& state) { page_reply(state, 0x4B, 242); }
BENCHMARK(BM_CtrlReplyToPage)->Unit(benchmark::kMicrosecond);
// The Zigbee read reply: about forty controls of the frame rewritten.
void BM_ZigbeeReplyToWindow(benchmark::State& state) {
    Window& w = window();
    mxa::wire::ZigbeeParamBlock z;
    z.ZigbeeChannelMask = 0x04000800;
    z.ZigbeeMac = {0, 0x12, 0x4B, 0, 1, 2, 3, 4};
    uint16_t n = 0;
    for (auto _ : state) {
        z.ZigbeeDeviceNo = ++n;  // a new device number each time: the display changes
        mxa::dispatch_serial_frame(*w.app, mxa::wire::make_frame(0x39, mxa::wire::encode_zigbee_block(z)));
    }
}
BENCHMARK(BM_ZigbeeReplyToWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
