// Copying the system-parameter controls of the window into the record SysInfo, the
// reverse of the display for the fields the user may change.
#pragma once

#include <QString>
#include <optional>

namespace mxa {

class App;

// Every field is read and checked before the record changes: on the first field that
// does not convert the record keeps all its old values, the error is logged and the
// name of the field is returned. Nothing on success.
std::optional<QString> ChangeParameter(App& app);

}  // namespace mxa
