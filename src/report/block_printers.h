// Printers of the function-block records of the configuration image, one record per
// call. The multi-instance printers take the instance number n (0 for the first); the
// record sizes are the bytes each printer reads.
#pragma once

#include <cstdint>

#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::report {

// AI, PID, AO
inline constexpr size_t kAiRecSize = 69, kPidRecSize = 88, kAoRecSize = 77;
void Analy_AI(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_PID(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_AO(ReportFile& f, int32_t n, wire::ByteView data);

// DI, DO, AND, OR, XOR, CMP
inline constexpr size_t kDiRecSize = 47, kDoRecSize = 44, kAndRecSize = 43, kOrRecSize = 42, kXorRecSize = 42,
                        kCmpRecSize = 50;
void Analy_DI(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_DO(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_AND(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_OR(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_XOR(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_CMP(ReportFile& f, int32_t n, wire::ByteView data);

// ADD, SUB, MUL, DIV, SQRT
inline constexpr size_t kAddRecSize = 50, kSubRecSize = 50, kMulRecSize = 46, kDivRecSize = 46, kSqrtRecSize = 42;
void Analy_ADD(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_SUB(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_MUL(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_DIV(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_SQRT(ReportFile& f, int32_t n, wire::ByteView data);

// DTRIG, Timer, Count, O2MB, O2MF
inline constexpr size_t kDtrigRecSize = 43, kTimerRecSize = 48, kCountRecSize = 48, kO2mbRecSize = 43,
                        kO2mfRecSize = 42;
void Analy_DTRIG(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_Timer(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_Count(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_O2MB(ReportFile& f, int32_t n, wire::ByteView data);
void Analy_O2MF(ReportFile& f, int32_t n, wire::ByteView data);

// H_CNT, Trend, Fuzz: one record each, no instance number.
inline constexpr size_t kHCntRecSize = 63, kTrendRecSize = 43, kFuzzRecSize = 164;
void Analy_H_CNT(ReportFile& f, wire::ByteView data);
void Analy_Trend(ReportFile& f, wire::ByteView data);
void Analy_Fuzz(ReportFile& f, wire::ByteView data);

}  // namespace mxa::report
