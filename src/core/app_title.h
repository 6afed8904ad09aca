// The program's title with its version: the window's title, the title of its message boxes
// and the last item of every error-log line (mxa4500-report's too).
#pragma once

#include <string_view>

namespace mxa {

inline constexpr std::string_view kApplicationTitle = "MXA4500设置软件 V1.2.5 (用户版)";

}  // namespace mxa
