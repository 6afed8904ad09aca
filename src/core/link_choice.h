// The operation a handler pushes by the link chosen at the click: the serial id while
// "串行通信" is chosen, the network id while "网络通信" is, nothing with neither.
#pragma once

#include <QRadioButton>
#include <cstdint>

#include "core/app.h"
#include "core/command_stack.h"

namespace mxa {

inline void push_for_link(App& app, int16_t serial_id, int16_t net_id) {
    if (app.f.optComm[0]->isChecked())
        push_cmd(app.st, serial_id);
    else if (app.f.optComm[1]->isChecked())
        push_cmd(app.st, net_id);
}

}  // namespace mxa
