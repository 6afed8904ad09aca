/*
 * Holds the record kinds, one row each, in the order that usage lists them; find_report_kind looks
 * names up among the same rows.
 */
#include "report/report_kinds.h"

#include "report/block_printers.h"
#include "report/device_records.h"

namespace mxa::report {

namespace {

// Rows with three values use the SinglePrinter constructor and carry no number. Rows with four
// values give the first number: 1 for StartEntity and 0 for the other numbered kinds.
constexpr ReportKind kKinds[] = {
    {"DevDescrip", kDevDescripSize, Analy_DevDescrip},
    {"SubSchedule", kSubScheduleRecSize, 0, Analy_SubSchedule},
    {"StartEntity", kStartEntityRecSize, 1, Analy_StartEntity},
    {"AI", kAiRecSize, 0, Analy_AI},
    {"PID", kPidRecSize, 0, Analy_PID},
    {"AO", kAoRecSize, 0, Analy_AO},
    {"DI", kDiRecSize, 0, Analy_DI},
    {"DO", kDoRecSize, 0, Analy_DO},
    {"AND", kAndRecSize, 0, Analy_AND},
    {"OR", kOrRecSize, 0, Analy_OR},
    {"XOR", kXorRecSize, 0, Analy_XOR},
    {"CMP", kCmpRecSize, 0, Analy_CMP},
    {"ADD", kAddRecSize, 0, Analy_ADD},
    {"SUB", kSubRecSize, 0, Analy_SUB},
    {"MUL", kMulRecSize, 0, Analy_MUL},
    {"DIV", kDivRecSize, 0, Analy_DIV},
    {"SQRT", kSqrtRecSize, 0, Analy_SQRT},
    {"DTRIG", kDtrigRecSize, 0, Analy_DTRIG},
    {"Timer", kTimerRecSize, 0, Analy_Timer},
    {"Count", kCountRecSize, 0, Analy_Count},
    {"O2MB", kO2mbRecSize, 0, Analy_O2MB},
    {"O2MF", kO2mfRecSize, 0, Analy_O2MF},
    {"H_CNT", kHCntRecSize, Analy_H_CNT},
    {"Trend", kTrendRecSize, Analy_Trend},
    {"Fuzz", kFuzzRecSize, Analy_Fuzz},
};

}  // namespace

std::span<const ReportKind> report_kinds() { return kKinds; }

const ReportKind* find_report_kind(std::string_view name) {
    // The scan is linear with exact comparison, and it returns the first row whose name matches.
    for (const ReportKind& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace mxa::report
