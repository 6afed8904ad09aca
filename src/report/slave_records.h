// Printers of the 16 slave records of the image: the slave's identity and type, its
// link-object header, and the parameter block of its device type.
#pragma once

#include <cstdint>

#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::report {

inline constexpr int32_t kSlaveRecordCount = 16;
inline constexpr std::size_t kSlaveFlashSize = 411;
inline constexpr std::size_t kSlaveParamBlockSize = 208;

// n: the record number, 1 to 16; the closing lines come with 16.
void Analy_SlaveFlash(ReportFile& f, int32_t n, wire::ByteView data);

// The parameter blocks (208 bytes) by device type; called by Analy_SlaveFlash.
void Analy_Kvr2000(ReportFile& f, wire::ByteView data);
void Analy_Kliper(ReportFile& f, wire::ByteView data);
void Analy_ADAM4017(ReportFile& f, wire::ByteView data);
void Analy_TDS100(ReportFile& f, wire::ByteView data);

}  // namespace mxa::report
