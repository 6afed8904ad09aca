// The record kinds that `mxa4500-report` prints: one row per printer, with the size of
// its record and the number of its first record. Adding a kind is one row in
// report_kinds.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::report {

using NumberedPrinter = void (*)(ReportFile&, int32_t, wire::ByteView);
using SinglePrinter = void (*)(ReportFile&, wire::ByteView);

struct ReportKind {
    std::string_view name;   // the printer's name without "Analy_"
    std::size_t record_size; // bytes the printer reads: the records are cut at this size
    int32_t first = 0;       // number of the first record, unless the command line says otherwise
    NumberedPrinter numbered = nullptr;
    SinglePrinter single = nullptr;

    // A kind whose records carry a number (instance, sub-schedule, entity).
    constexpr ReportKind(std::string_view n, std::size_t size, int32_t first_number, NumberedPrinter p)
        : name(n), record_size(size), first(first_number), numbered(p) {}
    // A kind that occurs once and carries no number.
    constexpr ReportKind(std::string_view n, std::size_t size, SinglePrinter p)
        : name(n), record_size(size), single(p) {}
};

std::span<const ReportKind> report_kinds();
// The kind of that name (exact spelling); nullptr when there is none.
const ReportKind* find_report_kind(std::string_view name);

}  // namespace mxa::report
