// mxa4500-report: prints a file of configuration-image records into a report, with the
// program's code page and error log. It links no Qt: a report starts as fast as a
// small program does.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/app_title.h"
#include "core/error_log_file.h"
#include "platform/ansi_codepage.h"
#include "report/report_driver.h"

namespace {

struct ProgramLog : mxa::report::ReportLog {
    const mxa::ErrorLogFile& log;
    explicit ProgramLog(const mxa::ErrorLogFile& l) : log(l) {}
    void write(const std::string& description, const std::string& where) override {
        log.write(mxa::local_time_text(), description, where);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string code_page = mxa::configured_code_page_name();
    std::optional<mxa::report::AnsiText> ansi;
    try {
        ansi.emplace(code_page);
    } catch (const mxa::CodePageRefused& e) {
        std::cerr << "mxa4500-report: " << e.console_text() << " (MXA4500_CODEPAGE)\n";
        return 2;
    }
    try {
        const mxa::ErrorLogFile error_log(ansi->code_page(), std::string(mxa::kApplicationTitle));
        ProgramLog log(error_log);
        return mxa::report::run_report(args, *ansi, log, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "mxa4500-report: " << e.what() << "\n";
        return 2;
    }
}
