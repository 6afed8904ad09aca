// Arbitrary bytes as an output or command block (the AO codes, the DO mask, the lamp
// states, the restore block) as the device reads them from a request and the tool from a
// reply: a block too short is refused before anything is decoded; one that is taken comes
// back unchanged through its encoder.

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "wire/bytes.h"
#include "wire/error.h"
#include "wire/output_blocks.h"

namespace {

using mxa::wire::Bytes;
using mxa::wire::ByteView;

// decode must take exactly the inputs of at least `length` bytes, and encode(decode(in))
// must give back the first `length` of them.
template <class Decode, class Encode>
void round_trip(ByteView in, size_t length, Decode decode, Encode encode) {
    try {
        const Bytes back = encode(decode(in));
        FUZZ_CHECK(in.size() >= length);
        FUZZ_CHECK(back.size() == length && std::equal(back.begin(), back.end(), in.begin()));
    } catch (const mxa::Error&) {
        FUZZ_CHECK(in.size() < length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace w = mxa::wire;
    const ByteView in(data, size);
    round_trip(in, w::kAoValueBlockLength, w::decode_ao_values, w::encode_ao_values);
    round_trip(in, w::kDoStateLength, w::decode_do_mask, w::encode_do_mask);
    round_trip(in, w::kLampCount, w::decode_lamps, w::encode_lamps);
    try {
        const std::optional<uint8_t> mask = w::decode_resume(in);
        FUZZ_CHECK(in.size() >= w::kResumeBlockLength);
        FUZZ_CHECK(mask.has_value() == (in[0] == w::kResumeGuard0 && in[1] == w::kResumeGuard1));
        if (mask) FUZZ_CHECK(w::encode_resume(*mask) == Bytes(in.begin(), in.begin() + 3));
    } catch (const mxa::Error&) {
        FUZZ_CHECK(in.size() < w::kResumeBlockLength);
    }
    return 0;
}
