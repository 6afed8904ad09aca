/*
 * Converts one 12-byte slave record to and from SlaveRecord, and maps slave type codes to and from
 * their kSlaveTypes entries.
 */
#include "wire/slave_record.h"

namespace mxa::wire {

Bytes encode_slave_record(const SlaveRecord& r) {
    Bytes b(kSlaveRecordLength, 0);
    b[0] = r.number;
    // Byte 1 always goes out as 1, and the decoder never reads it back.
    b[1] = 1;
    b[4] = r.address;
    b[5] = r.format;
    put_u16le(b, 6, r.type);
    put_u16le(b, 8, r.period);
    b[10] = r.scan_no;
    return b;
}

SlaveRecord decode_slave_record(ByteView record) {
    need(record, 0, kSlaveRecordLength);
    SlaveRecord r;
    r.number = record[0];
    r.address = record[4];
    r.format = record[5];
    r.type = get_u16le(record, 6);
    r.period = get_u16le(record, 8);
    r.scan_no = record[10];
    return r;
}

std::optional<int> slave_type_entry(uint16_t code) {
    for (size_t i = 0; i < kSlaveTypes.size(); ++i)
        if (kSlaveTypes[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

uint16_t slave_type_code(std::string_view text) {
    for (const SlaveType& t : kSlaveTypes)
        if (text == t.text) return t.code;
    // No table entry has code 0, so 0 marks an unknown text.
    return 0;
}

}  // namespace mxa::wire
