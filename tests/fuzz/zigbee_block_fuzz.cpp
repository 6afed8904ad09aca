// Arbitrary bytes as a Zigbee parameter block (the payload of a read reply on either
// link): a payload shorter than the block is refused before any field is taken; one the
// decoder takes comes back byte for byte through the encoder, and the network write
// carries it with eight zero bytes behind.

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "wire/bytes.h"
#include "wire/error.h"
#include "wire/zigbee_block.h"

namespace {

using mxa::wire::Bytes;
using mxa::wire::ByteView;
using mxa::wire::kZigbeeBlockLength;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView in(data, size);
    try {
        const uint8_t code = mxa::wire::decode_zigbee_test(in);
        FUZZ_CHECK(size >= mxa::wire::kZigbeeTestResultLength && code == data[0]);
    } catch (const mxa::Error&) {
        FUZZ_CHECK(size < mxa::wire::kZigbeeTestResultLength);
    }
    mxa::wire::ZigbeeParamBlock block;
    try {
        block = mxa::wire::decode_zigbee_block(in);
    } catch (const mxa::Error&) {
        FUZZ_CHECK(size < kZigbeeBlockLength);
        return 0;
    }
    FUZZ_CHECK(size >= kZigbeeBlockLength);
    const Bytes again = mxa::wire::encode_zigbee_block(block);
    FUZZ_CHECK(again.size() == kZigbeeBlockLength && std::equal(again.begin(), again.end(), data));
    const Bytes net = mxa::wire::encode_zigbee_net_write(block);
    FUZZ_CHECK(net.size() == mxa::wire::kZigbeeNetWriteLength && std::equal(again.begin(), again.end(), net.begin()));
    FUZZ_CHECK(std::all_of(net.begin() + kZigbeeBlockLength, net.end(), [](uint8_t b) { return b == 0; }));
    FUZZ_CHECK(mxa::wire::decode_zigbee_block(again) == block);
    return 0;
}
