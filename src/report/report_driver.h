// The `mxa4500-report` program without its platform: prints a file of consecutive
// records of one kind into a report, numbering them from the kind's first number.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "report/ansi_text.h"
#include "report/report_file.h"

namespace mxa::report {

// args: KIND RECORDS REPORT [--first N], or --help. The help asked for goes to `out`;
// every other message to `err`; the printers' trapped errors go to `log`. Returns the
// exit status: 0 printed (or the help), 1 a short record or a failed write (what could be
// printed is in the report), 2 bad input (nothing printed).
int run_report(std::span<const std::string> args, const AnsiText& cp, ReportLog& log, std::ostream& out,
               std::ostream& err);

}  // namespace mxa::report
