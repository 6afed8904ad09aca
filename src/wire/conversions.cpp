/*
 * Expands hexadecimal text into binary-digit text, four characters per input character.
 */
#include "wire/conversions.h"

namespace mxa {

std::string Hex2Bin(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() * 4);
    for (char c : hex) {
        int x = 0;
        if (c >= '0' && c <= '9') x = c - '0';
        else if (c >= 'a' && c <= 'f') x = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') x = c - 'A' + 10;
        // Bits 3 down to 0 are emitted, so 'A' (10) becomes "1010", and a non-hex character, whose
        // x stays 0, becomes "0000".
        for (int bit = 3; bit >= 0; --bit) out.push_back(((x >> bit) & 1) ? '1' : '0');
    }
    return out;
}

}  // namespace mxa
