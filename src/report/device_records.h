// Printers of the device description, the sub-schedule records and the function-block
// start entities of the configuration image.
#pragma once

#include <cstdint>

#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::report {

inline constexpr size_t kDevDescripSize = 82;
inline constexpr size_t kSubScheduleRecSize = 12;
inline constexpr size_t kStartEntityRecSize = 7;

void Analy_DevDescrip(ReportFile& f, wire::ByteView data);
// n: the sub-schedule's number; the group closes after the record numbered 2.
void Analy_SubSchedule(ReportFile& f, int32_t n, wire::ByteView data);
// n: the start entity's number, 1 to 119.
void Analy_StartEntity(ReportFile& f, int32_t n, wire::ByteView data);

}  // namespace mxa::report
