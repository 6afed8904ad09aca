// A message box that a request builder shows inside the executor's tick. Its nested
// event loop keeps Timer1 firing; while it is open BuilderBoxOpen makes those ticks run
// nothing, so the operation still on top of the stack is neither sent again nor
// overtaken, and the tick that opened the box ends as usual once it is closed.
#pragma once

#include <QString>

#include "platform/dialogs.h"

namespace mxa {

class App;

MsgResult builder_box(App& app, const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title);

}  // namespace mxa
