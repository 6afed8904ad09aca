/*
 * Converts labels by trying three steps in turn: the slot for the text's address, then a check
 * that returns pure ASCII unchanged, then the cache keyed by text, which converts each text once.
 */
#include "report/ansi_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mxa::report {

std::string_view AnsiText::encode(std::string_view utf8) const {
    // The slot comes from the address shifted by 3, modulo 64; two texts that share a slot just
    // overwrite each other.
    Recent& r = recent_[(reinterpret_cast<std::uintptr_t>(utf8.data()) >> 3) % kRecent];
    if (r.utf8 != nullptr && r.at == utf8.data() && r.utf8->size() == utf8.size() &&
        std::memcmp(r.utf8->data(), utf8.data(), utf8.size()) == 0)
        return r.ansi;
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    auto found = cache_.find(utf8);
    if (found == cache_.end()) found = cache_.emplace(std::string(utf8), cp_.encode_lossy(utf8)).first;
    r = Recent{utf8.data(), &found->first, found->second};
    return found->second;
}

}  // namespace mxa::report
