// The messages shown for the error numbers of the serial port and of the sockets.
#pragma once

#include <QString>

namespace mxa {

// The message for a serial-port error number, or fallback when the table has none.
QString CommErrMsg(int errNo, const QString& fallback);
// The message for a socket error number, or fallback when the table has none.
QString SockErrMsg(int errNo, const QString& fallback);

}  // namespace mxa
