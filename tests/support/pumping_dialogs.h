// Message boxes that run the event loop while they are open, as a real modal box does:
// what a test uses to catch a timer or a reply that runs behind an open box.
#pragma once

#include <functional>

#include "platform/dialogs.h"

namespace mxa::test {

struct PumpingDialogs : ScriptedDialogs {
    std::function<void()> while_open;
    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) override {
        if (while_open) while_open();
        return ScriptedDialogs::MsgBox(prompt, buttons, icon, title);
    }
};

}  // namespace mxa::test
