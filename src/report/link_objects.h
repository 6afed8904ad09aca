// Printers of the link objects: the controller's and the slaves' link-object headers with
// their validity flags, and the 15-byte link records with both ends named by GetParaName.
#pragma once

#include <cstdint>

#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::report {

inline constexpr int32_t kLinkObjCount = 437;        // controller: flags and records 1..437
inline constexpr int32_t kSlaveLinkObjFlags = 151;   // flags of one slave's header
inline constexpr int32_t kSlaveLinkObjCount = 2416;  // slave link records, one series 1..2416
inline constexpr std::size_t kLinkObjHeadSize = 445;
inline constexpr std::size_t kSlaveLinkObjHeadSize = 159;
inline constexpr std::size_t kLinkObjSize = 15;

void Analy_LinkObjHead(ReportFile& f, wire::ByteView data);
void Analy_SlaveLinkHead(ReportFile& f, wire::ByteView data);
// n: the record number, 1 to the last; the heading comes with n = 1, the closing lines
// with the last number (also after an empty record).
void Analy_LinkObj(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_SlaveLink(ReportFile& f, int32_t n, wire::ByteView data);

}  // namespace mxa::report
