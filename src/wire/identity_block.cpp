/*
 * Builds and reads the 64-byte identity block and the 82-byte device description that starts with
 * it. pad_identity_field produces each 32-byte field, and encode_identity_block joins DeviceID and
 * then PD_Tag. The dev_descrip pair reuses that block for bytes 0..63 and places the network
 * fields at fixed offsets from 64 on. replace_identity rewrites only the identity part of a record
 * received from the device.
 */
#include "wire/identity_block.h"

#include <algorithm>

namespace mxa::wire {

IdentityField pad_identity_field(ByteView text, uint8_t fill) {
    // The size is checked before anything is copied, because text over 32 bytes would run past the
    // field.
    if (text.size() > kIdentityFieldLength) throw Error::subscript();
    IdentityField field;
    // The field is filled first and the text is then copied over its start, so "AB" with fill '0'
    // becomes 'A', 'B' and 30 '0' bytes.
    field.fill(fill);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

ByteView identity_text(const IdentityField& field) {
    // When the field holds no zero byte, find returns end and all 32 bytes count as text; the fill
    // bytes '0' and space are not zero, so they stay in the text.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return ByteView(field.data(), static_cast<size_t>(end - field.begin()));
}

Bytes encode_identity_block(const IdentityBlock& block) {
    Bytes out(block.device_id.begin(), block.device_id.end());
    out.insert(out.end(), block.pd_tag.begin(), block.pd_tag.end());
    return out;
}

Bytes encode_identity_block(ByteView device_id, ByteView pd_tag) {
    // Either padding step can throw Error::subscript before the block is built.
    return encode_identity_block({pad_identity_field(device_id, kDeviceIdFill), pad_identity_field(pd_tag, kPdTagFill)});
}

IdentityBlock decode_identity_block(ByteView block) {
    need(block, 0, kIdentityBlockLength);
    IdentityBlock out;
    std::copy_n(block.begin(), kIdentityFieldLength, out.device_id.begin());
    std::copy_n(block.begin() + kIdentityFieldLength, kIdentityFieldLength, out.pd_tag.begin());
    return out;
}

Bytes encode_dev_descrip(const DevDescrip& d) {
    Bytes b = encode_identity_block(d.identity);
    // This grows the 64 identity bytes to 82, so every fixed offset below is in range; each byte
    // from 64 to 81 is then set by a field.
    b.resize(kDevDescripLength, 0);
    std::copy(d.ip.begin(), d.ip.end(), b.begin() + 64);
    b[68] = d.device_type;
    b[69] = d.device_state;
    put_u16le(b, 70, d.device_version);
    put_u16le(b, 72, d.announce_interval);
    put_u16le(b, 74, d.announce_version);
    b[76] = d.redundancy_state;
    b[77] = d.redundancy_number;
    put_u16le(b, 78, d.redundancy_port);
    b[80] = d.max_redundancy;
    b[81] = d.pd_tag_conflict;
    return b;
}

DevDescrip decode_dev_descrip(ByteView record) {
    // One check covers the whole record, so the direct reads up to byte 81 stay in range.
    need(record, 0, kDevDescripLength);
    DevDescrip d;
    // decode_identity_block reads only bytes 0..63 of the 82.
    d.identity = decode_identity_block(record);
    std::copy_n(record.begin() + 64, 4, d.ip.begin());
    d.device_type = record[68];
    d.device_state = record[69];
    d.device_version = get_u16le(record, 70);
    d.announce_interval = get_u16le(record, 72);
    d.announce_version = get_u16le(record, 74);
    d.redundancy_state = record[76];
    d.redundancy_number = record[77];
    d.redundancy_port = get_u16le(record, 78);
    d.max_redundancy = record[80];
    d.pd_tag_conflict = record[81];
    return d;
}

Bytes replace_identity(ByteView record, ByteView identity) {
    // Exact sizes are required in both directions, so a longer record throws as well as a shorter
    // one.
    if (record.size() != kDevDescripLength)
        throw Error::short_buffer("device description of " + std::to_string(record.size()) + " bytes");
    if (identity.size() != kIdentityBlockLength) throw Error::subscript();
    Bytes out(record.begin(), record.end());
    // Only bytes 0..63 are overwritten; bytes 64..81 keep what the device sent.
    std::copy(identity.begin(), identity.end(), out.begin());
    return out;
}

}  // namespace mxa::wire
