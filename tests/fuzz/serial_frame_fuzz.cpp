// Arbitrary bytes as a received frame: the receive checks, the payload view and the CRC
// range must never read past the input, and must agree with the request builder.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "wire/bytes.h"
#include "wire/error.h"
#include "wire/serial_frame.h"

namespace {

using mxa::wire::Bytes;
using mxa::wire::ByteView;
using mxa::wire::FrameCheck;

// crc_over_frame covers buf[2 .. frame_len - 5]; below 7 the range is empty.
void crc_range(ByteView in, size_t frame_len) {
    const bool in_range = frame_len < 7 || frame_len - 4 <= in.size();
    try {
        const uint16_t crc = mxa::wire::crc_over_frame(in, frame_len);
        FUZZ_CHECK(in_range);
        FUZZ_CHECK(crc == (frame_len < 7 ? 0xFFFF : mxa::wire::crc16(in.subspan(2, frame_len - 6))));
    } catch (const mxa::Error&) {
        FUZZ_CHECK(!in_range);
    }
}

template <typename Read>
void field(ByteView in, size_t off, size_t width, Read read) {
    try {
        read(in, off);
        FUZZ_CHECK(off <= in.size() && in.size() - off >= width);
    } catch (const mxa::Error&) {
        FUZZ_CHECK(off > in.size() || in.size() - off < width);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView in(data, size);

    // The payload view stays inside the frame.
    const ByteView payload = mxa::wire::frame_payload(in);
    if (size < mxa::wire::kMinFrame) {
        FUZZ_CHECK(payload.empty());
    } else {
        FUZZ_CHECK(payload.data() == data + 3 && payload.size() == size - mxa::wire::kMinFrame);
    }

    // An accepted reply of request length or more is exactly what make_frame builds.
    const FrameCheck check = mxa::wire::check_reply(in);
    if (size < 3) FUZZ_CHECK(check == FrameCheck::TooShort);
    if (check == FrameCheck::Ok) {
        FUZZ_CHECK(mxa::wire::crc_over_frame(in, size + 2) == 0);
        FUZZ_CHECK(in[0] == 0x55 && in[1] == 0x55 && in[size - 2] == 0xAA && in[size - 1] == 0xAA);
        if (size >= mxa::wire::kMinFrame) FUZZ_CHECK(mxa::wire::make_frame(in[2], payload) == Bytes(in.begin(), in.end()));
    }

    // Whatever the input, a frame built around it passes the checks and gives it back.
    if (size >= 1) {
        const Bytes built = mxa::wire::make_frame(data[0], in.subspan(1));
        FUZZ_CHECK(mxa::wire::check_reply(built) == FrameCheck::Ok);
        const ByteView back = mxa::wire::frame_payload(built);
        FUZZ_CHECK(Bytes(back.begin(), back.end()) == Bytes(in.begin() + 1, in.end()));
    }

    // CRC ranges around the buffer's end and one taken from the input (the fixed huge
    // ones are in the unit tests: a throw per input here costs more than it finds).
    const size_t from_input = size >= 2 ? mxa::wire::get_u16le(in, 0) : size;
    for (size_t frame_len : {size_t{7}, size, size + 2, size + 4, size + 5, from_input})
        crc_range(in, frame_len);

    // Field reads near the end and at an offset taken from the input.
    for (size_t off : {size - 1, size - 3, from_input}) {
        field(in, off, 1, [](ByteView b, size_t o) { return mxa::wire::get_u8(b, o); });
        field(in, off, 2, [](ByteView b, size_t o) { return mxa::wire::get_i16le(b, o); });
        field(in, off, 4, [](ByteView b, size_t o) { return mxa::wire::get_f32le(b, o); });
    }
    return 0;
}
