// Printer of the controller's 104-byte parameter block: identity, sensor types, serial
// ports, STB width, calibration points, production date, port modes, channel enables.
#pragma once

#include <cstdint>

#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::report {

inline constexpr std::size_t kCtrlParaBlockSize = 104;

// A printer and nothing more: the window's state is left as it is.
void Analy_K8k_Para(ReportFile& f, wire::ByteView data);

}  // namespace mxa::report
