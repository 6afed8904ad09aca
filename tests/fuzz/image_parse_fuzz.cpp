// Arbitrary bytes as a parameter image file: read in the code page, its lines normalised,
// parsed and every record applied to the main window, as "导入参数" does.

#include <cstdint>
#include <string_view>

#include "core/app.h"
#include "files/image_window.h"
#include "files/param_image.h"
#include "fuzz/fuzz_window.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mxa::fuzz::window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mxa::fuzz::Window& w = mxa::fuzz::window();
    w.dialogs.shown.clear();
    // The std-only parse on the raw bytes, which need not be valid UTF-8.
    (void)mxa::image::parse_image(std::string_view(reinterpret_cast<const char*>(data), size));
    const QString text = w.cp.decode(mxa::wire::ByteView(data, size));
    const std::string lines = mxa::image::normalise_lines(text.toStdString());
    mxa::apply_image_text(*w.app, QString::fromStdString(lines), "ReadTxt_Click(Form1)");
    return 0;
}
