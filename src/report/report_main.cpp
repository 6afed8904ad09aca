// mxa4500-report: prints a file of configuration-image records into a report, with the
// program's code page and error log.
#include <iostream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/error_log.h"
#include "platform/codepage.h"
#include "report/report_driver.h"

namespace {

struct ProgramLog : mxa::report::ReportLog {
    mxa::ErrorLog& log;
    explicit ProgramLog(mxa::ErrorLog& l) : log(l) {}
    void write(const std::string& description, const std::string& where) override {
        log.write(QString::fromStdString(description), QString::fromStdString(where));
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const mxa::CodePage cp;
        mxa::ErrorLog error_log(cp, mxa::application_title());
        ProgramLog log(error_log);
        const mxa::report::AnsiText ansi(cp.name());
        return mxa::report::run_report(args, ansi, log, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "mxa4500-report: " << e.what() << "\n";
        return 2;
    }
}
