// The error trap of a procedure: runs its body, and when anything is thrown writes the
// error-log line naming "Procedure(Window)" and leaves the procedure.
#pragma once

#include <exception>
#include <new>

#include "core/error_log.h"
#include "wire/error.h"

namespace mxa {

// True when the body ran to its end.
template <class Body>
bool trap(ErrorLog& log, const char* where, Body&& body) {
    try {
        body();
        return true;
    } catch (const Error& e) {
        log.write(QString::fromStdString(e.description()), QString::fromUtf8(where));
    } catch (const std::bad_alloc&) {
        log.write(QStringLiteral("内存不足"), QString::fromUtf8(where));
    } catch (const std::exception& e) {
        log.write(QString::fromUtf8(e.what()), QString::fromUtf8(where));
    } catch (...) {
        log.write(QString(), QString::fromUtf8(where));
    }
    return false;
}

}  // namespace mxa
