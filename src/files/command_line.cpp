/*
 * Joins the raw bytes of every argument after argv[0], stopping at a null entry, with single
 * blanks, then decodes the whole run once in the given code page.
 */
#include "files/command_line.h"

#include <cstring>

#include "platform/codepage.h"

namespace mxa {

QString command_line_text(const CodePage& cp, int argc, const char* const* argv) {
    wire::Bytes bytes;
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (i > 1) bytes.push_back(' ');
        const auto* a = reinterpret_cast<const uint8_t*>(argv[i]);
        bytes.insert(bytes.end(), a, a + std::strlen(argv[i]));
    }
    return cp.decode(bytes);
}

}  // namespace mxa
