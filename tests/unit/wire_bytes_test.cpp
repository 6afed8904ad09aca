// Little-endian field access: byte order, sign, and the length checks that keep every
// read and write inside the buffer. Buffers are exact-size heap blocks, so a read one
// byte past the end is also an AddressSanitizer report.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "wire/bytes.h"
#include "wire/error.h"

namespace {

using mxa::wire::Bytes;
using mxa::wire::ByteView;

TEST(Bytes, ReadsLittleEndian) {
    const Bytes b = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(mxa::wire::get_u8(b, 3), 0x12);
    EXPECT_EQ(mxa::wire::get_u16le(b, 0), 0x5678);
    EXPECT_EQ(mxa::wire::get_u32le(b, 0), 0x12345678u);
    EXPECT_EQ(mxa::wire::get_u16le(b, 4), 65535);
    EXPECT_EQ(mxa::wire::get_i16le(b, 4), -1);
    EXPECT_EQ(mxa::wire::get_i32le(b, 4), 65535);
    EXPECT_EQ(mxa::wire::get_i32le(Bytes{0xFE, 0xFF, 0xFF, 0xFF}, 0), -2);
    EXPECT_EQ(mxa::wire::get_f32le(b, 6), 1.0f);
}

TEST(Bytes, WritesRoundTrip) {
    Bytes b(12, 0);
    mxa::wire::put_u32le(b, 0, 0x12345678u);
    mxa::wire::put_i16le(b, 4, -2);
    mxa::wire::put_f32le(b, 6, -1.5f);
    mxa::wire::put_u8(b, 10, 0xA5);
    mxa::wire::put_i32le(b, 8, -1);  // overwrites 8..11
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF}));
    EXPECT_EQ(mxa::wire::get_i16le(b, 4), -2);
    EXPECT_EQ(mxa::wire::get_u16le(b, 6), 0x0000);  // -1.5f = 0xBFC00000
    EXPECT_EQ(mxa::wire::get_u8(b, 8), 0xFF);
    EXPECT_EQ(mxa::wire::get_i32le(b, 8), -1);
}

// For each access width: the last offset that fits works, the next one and a huge one
// throw mxa::Error, and a failed write leaves the buffer untouched.
TEST(Bytes, ShortBufferThrowsAndNeverReachesPast) {
    constexpr size_t kHuge = std::numeric_limits<size_t>::max();
    struct Access {
        const char* name;
        size_t width;
        std::function<void(ByteView, size_t)> read;
        std::function<void(std::span<uint8_t>, size_t)> write;
    };
    const Access accesses[] = {
        {"u8", 1, [](ByteView b, size_t o) { mxa::wire::get_u8(b, o); },
         [](std::span<uint8_t> b, size_t o) { mxa::wire::put_u8(b, o, 0xEE); }},
        {"u16le", 2, [](ByteView b, size_t o) { mxa::wire::get_u16le(b, o); },
         [](std::span<uint8_t> b, size_t o) { mxa::wire::put_u16le(b, o, 0xEEEE); }},
        {"i16le", 2, [](ByteView b, size_t o) { mxa::wire::get_i16le(b, o); },
         [](std::span<uint8_t> b, size_t o) { mxa::wire::put_i16le(b, o, -1); }},
        {"u32le", 4, [](ByteView b, size_t o) { mxa::wire::get_u32le(b, o); },
         [](std::span<uint8_t> b, size_t o) { mxa::wire::put_u32le(b, o, 0xEEEEEEEE); }},
        {"i32le", 4, [](ByteView b, size_t o) { mxa::wire::get_i32le(b, o); },
         [](std::span<uint8_t> b, size_t o) { mxa::wire::put_i32le(b, o, -1); }},
        {"f32le", 4, [](ByteView b, size_t o) { mxa::wire::get_f32le(b, o); },
         [](std::span<uint8_t> b, size_t o) { mxa::wire::put_f32le(b, o, 1.0f); }},
    };
    for (const auto& a : accesses) {
        for (size_t size : {size_t{0}, a.width - 1, a.width, size_t{9}}) {
            SCOPED_TRACE(std::string(a.name) + " on " + std::to_string(size) + " bytes");
            Bytes buf(size, 0x11);
            const Bytes before = buf;
            if (size >= a.width) {
                EXPECT_NO_THROW(a.read(buf, size - a.width));
            }
            // size - width + 1 wraps to a huge offset on the smallest buffers: still refused.
            for (size_t off : {size - a.width + 1, size, size + 1, kHuge, kHuge - a.width + 1}) {
                EXPECT_THROW(a.read(buf, off), mxa::Error) << "offset " << off;
                EXPECT_THROW(a.write(buf, off), mxa::Error) << "offset " << off;
                EXPECT_EQ(buf, before);
            }
        }
    }
}

TEST(Bytes, ShortBufferErrorIsTheSubscriptError) {
    try {
        mxa::wire::get_u32le(Bytes(3, 0), 0);
        FAIL() << "no exception";
    } catch (const mxa::Error& e) {
        EXPECT_EQ(e.number(), mxa::Error::subscript().number());
        EXPECT_FALSE(e.description().empty());
    }
}

}  // namespace
