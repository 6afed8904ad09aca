// Arbitrary bytes as what the serial port had waiting at a receive event: the frame
// checks, the dispatch and every reply branch that the main window installs must take
// them without reading past the frame or throwing out of the handler.

#include <cstdint>

#include "core/app.h"
#include "core/serial_dispatch.h"
#include "fuzz/fuzz_window.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mxa::fuzz::window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mxa::fuzz::Window& w = mxa::fuzz::window();
    w.dialogs.shown.clear();
    const mxa::wire::Bytes frame(data, data + size);
    // As the receive event runs it: under the handler's error trap.
    w.app->trap("comm1_OnComm(Form1)", [&] { mxa::dispatch_serial_frame(*w.app, frame); });
    return 0;
}
