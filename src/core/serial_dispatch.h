// The receive side of the serial link: one event per complete reply, the frame checks,
// the counters, and the dispatch on the function code to the features' branches.
#pragma once

#include <QString>
#include <cstddef>

#include "wire/bytes.h"

namespace mxa {

class App;

// The receive event of the serial port.
void Comm1_OnComm(App& app);

// The checks and the dispatch of one received frame (all bytes waiting at the event);
// throws for a frame without a function code.
void dispatch_serial_frame(App& app, const wire::Bytes& frame);

// The port failed while open (device gone): reported once, the port is closed.
void Comm1_OnFault(App& app, int number, const QString& description);

// The port is gone (line lost, or it cannot be opened again): the connection stops and
// the status line keeps the port's message. Logs nothing; the caller has.
void stop_for_port_fault(App& app, int number, const QString& description);

// A branch reads a reply of at least n bytes; a shorter one is rejected whole before
// anything of it is applied.
void require_reply_length(const wire::Bytes& frame, size_t n);

}  // namespace mxa
