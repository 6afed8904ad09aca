// Arbitrary bytes as the program's arguments (cut at NUL bytes): joined into the command
// line text and applied to the main window, as the start-up does.

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/app.h"
#include "files/command_line.h"
#include "files/image_window.h"
#include "fuzz/fuzz_window.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mxa::fuzz::window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mxa::fuzz::Window& w = mxa::fuzz::window();
    std::vector<char> bytes(data, data + size);
    bytes.push_back('\0');
    std::vector<const char*> argv{"mxa4500-setup"};
    for (size_t start = 0; start < size; start += std::strlen(&bytes[start]) + 1) argv.push_back(&bytes[start]);
    argv.push_back(nullptr);
    const QString cmdline = mxa::command_line_text(w.cp, static_cast<int>(argv.size() - 1), argv.data());
    if (!cmdline.trimmed().isEmpty()) mxa::AnalysisParam(*w.app, cmdline);
    return 0;
}
