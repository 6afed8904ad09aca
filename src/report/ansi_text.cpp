#include "report/ansi_text.h"

namespace mxa::report {

std::string_view AnsiText::encode(std::string_view utf8) const {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return utf8;
    const auto found = cache_.find(utf8);
    if (found != cache_.end()) return found->second;
    return cache_.emplace(std::string(utf8), cp_.encode_lossy(utf8)).first->second;
}

}  // namespace mxa::report
