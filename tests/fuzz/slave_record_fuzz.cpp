// Arbitrary bytes as a slave-device record: a record shorter than 12 bytes is refused
// before anything is decoded; a whole one comes back through the encoder with the fields
// the decoder takes, and the type code maps to a list entry only for the codes the list has.

#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "wire/bytes.h"
#include "wire/error.h"
#include "wire/slave_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace wire = mxa::wire;
    const wire::ByteView in(data, size);
    wire::SlaveRecord r;
    try {
        r = wire::decode_slave_record(in);
    } catch (const mxa::Error&) {
        FUZZ_CHECK(size < wire::kSlaveRecordLength);
        return 0;
    }
    FUZZ_CHECK(size >= wire::kSlaveRecordLength);
    const wire::Bytes out = wire::encode_slave_record(r);
    FUZZ_CHECK(out.size() == wire::kSlaveRecordLength);
    FUZZ_CHECK(wire::decode_slave_record(out) == r);
    for (size_t i : {0, 4, 5, 6, 7, 8, 9, 10}) FUZZ_CHECK(out[i] == in[i]);
    if (const auto entry = wire::slave_type_entry(r.type)) {
        FUZZ_CHECK(*entry >= 0 && *entry < static_cast<int>(wire::kSlaveTypes.size()));
        FUZZ_CHECK(wire::slave_type_code(wire::kSlaveTypes[static_cast<size_t>(*entry)].text) == r.type);
    } else {
        FUZZ_CHECK(r.type == 0 || (r.type >= 16 && r.type <= 253) || r.type >= 256);
    }
    return 0;
}
