// Message boxes that run the event loop while they are open, as a real modal box does:
// timers fire and replies arrive behind the box, which a box that answers at once hides.
// And a main window that shows its boxes that way.
#pragma once

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/app.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "support/pty.h"
#include "ui/form1.h"

namespace mxa::test {

struct PumpingDialogs : ScriptedDialogs {
    std::function<void()> while_open;
    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) override {
        if (while_open) while_open();
        return ScriptedDialogs::MsgBox(prompt, buttons, icon, title);
    }
};

// The main window (not shown) with pumping boxes, its serial port open on a
// pseudo-terminal that nothing answers, the command timer left to the test.
struct PumpingWindow {
    PumpingWindow() {
        app = std::make_unique<App>(dialogs, cp, dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
        app->port_candidates = [] { return QStringList(); };
        form = std::make_unique<Form1>(*app, QString());
        app->Comm1.setPortName(line.path());
        app->Comm1.open();
    }
    ~PumpingWindow() {
        app->t.Timer1.setEnabled(false);
        form.reset();
        app.reset();
    }

    Pty line;
    QTemporaryDir dir;
    CodePage cp;
    PumpingDialogs dialogs;
    std::unique_ptr<App> app;
    std::unique_ptr<Form1> form;
};

}  // namespace mxa::test
