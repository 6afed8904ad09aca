#include "calib/install.h"

#include "calib/idle_poll.h"
#include "core/app.h"
#include "core/operation_ids.h"

namespace mxa {

void install_calib(App& app) {
    app.serial_builders[sop::OpPoll] = ReadData;
    app.net_builders[nop::OpPoll] = CircularRead;
}

}  // namespace mxa
