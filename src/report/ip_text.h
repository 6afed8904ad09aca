// The IPv4 address of a record as the report writes it: four decimal octets joined by ".".
#pragma once

#include <cstddef>
#include <string>

#include "wire/bytes.h"

namespace mxa::report {

// The four bytes at `offset`, first octet first; checked to lie in the record.
inline std::string dotted_ip(wire::ByteView data, std::size_t offset) {
    wire::need(data, offset, 4);
    std::string s;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) s += '.';
        s += std::to_string(data[offset + i]);
    }
    return s;
}

}  // namespace mxa::report
