// Arbitrary bytes as the payload of each configuration page's read reply: the first
// byte chooses the page, the rest is the payload. A payload the decoder cannot take
// whole is refused before anything is read; one it takes comes back unchanged through
// the encoder the simulated device uses.

#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "wire/bytes.h"
#include "wire/error.h"
#include "wire/page_blocks.h"

namespace {

namespace w = mxa::wire;

template <class Decode, class Encode>
void round_trip(w::ByteView in, size_t needed, Decode decode, Encode encode) {
    try {
        const auto first = decode(in);
        FUZZ_CHECK(in.size() >= needed);
        FUZZ_CHECK(decode(encode(first)) == first);
    } catch (const mxa::Error&) {
        FUZZ_CHECK(in.size() < needed);
    }
}

void resend(w::ByteView in) {
    try {
        const w::ResendBlock x = w::decode_resend(in);
        if (x.count > w::kResendMaxEntries) return;
        FUZZ_CHECK(in.size() >= w::kResendHeaderLength + w::kResendEntryLength * x.count);
        const w::Bytes out = w::encode_resend(x);
        FUZZ_CHECK(out.size() == w::kResendHeaderLength + w::kResendEntryLength * x.count);
        FUZZ_CHECK(w::decode_resend(out) == x);
    } catch (const mxa::Error&) {
        const size_t count = in.size() >= 2 ? size_t{w::get_u16le(in, 0)} : 0;
        FUZZ_CHECK(in.size() < 2 || in.size() < w::kResendHeaderLength + w::kResendEntryLength * count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const w::ByteView in(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            // The block laid over itself is the block.
            try {
                const w::CtrlInfoBlock x = w::decode_ctrl_info(in);
                FUZZ_CHECK(in.size() >= w::kCtrlInfoLength);
                const w::Bytes again = w::encode_ctrl_info(x, in);
                FUZZ_CHECK(w::Bytes(in.begin(), in.begin() + w::kCtrlInfoLength) == again);
            } catch (const mxa::Error&) {
                FUZZ_CHECK(in.size() < w::kCtrlInfoLength);
            }
            break;
        }
        case 1: round_trip(in, w::kSmLength, w::decode_sm, w::encode_sm); break;
        case 2: resend(in); break;
        case 3: round_trip(in, w::kSlaveMapLength, w::decode_slave_map, w::encode_slave_map); break;
        case 4: {
            // The encoder clears what the layout leaves unused, so compare after one pass.
            try {
                const w::RongyuBlock x = w::decode_rongyu(in);
                FUZZ_CHECK(in.size() >= w::kRongyuLength);
                const w::Bytes out = w::encode_rongyu(x);
                FUZZ_CHECK(w::encode_rongyu(w::decode_rongyu(out)) == out);
            } catch (const mxa::Error&) {
                FUZZ_CHECK(in.size() < w::kRongyuLength);
            }
            break;
        }
    }
    return 0;
}
