// Arbitrary bytes as what the serial port had waiting at a receive event: the frame
// checks, the dispatch and every reply branch that the main window installs must take
// them without reading past the frame or throwing out of the handler.

#include <QApplication>
#include <QDir>

#include <cstdint>
#include <memory>

#include "core/app.h"
#include "core/serial_dispatch.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"

namespace {

struct World {
    World() {
        static int argc = 1;
        static char arg0[] = "fuzz";
        static char* argv[] = {arg0, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qapp = std::make_unique<QApplication>(argc, argv);
        app = std::make_unique<mxa::App>(dialogs, cp, QDir::temp().filePath(QStringLiteral("mxa-fuzz-errorlog.ini")));
        app->port_candidates = [] { return QStringList(); };
        form = std::make_unique<mxa::Form1>(*app, QString());
    }
    std::unique_ptr<QApplication> qapp;
    mxa::CodePage cp;
    mxa::ScriptedDialogs dialogs;
    std::unique_ptr<mxa::App> app;
    std::unique_ptr<mxa::Form1> form;
};

World& world() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    w.dialogs.shown.clear();
    const mxa::wire::Bytes frame(data, data + size);
    // As the receive event runs it: under the handler's error trap.
    w.app->trap("comm1_OnComm(Form1)", [&] { mxa::dispatch_serial_frame(*w.app, frame); });
    return 0;
}
