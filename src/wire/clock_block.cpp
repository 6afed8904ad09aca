/*
 * Packs and unpacks the clock fields. encode_common and decode_common share the year-to-second
 * layout, and the serial forms add the weekday byte at 7. weekday_position maps a date to its
 * weekday list position.
 */
#include "wire/clock_block.h"

#include <chrono>

namespace mxa::wire {

namespace {

Bytes encode_common(const ClockBlock& c, size_t length) {
    Bytes b(length, 0);
    put_i16le(b, 0, c.year);
    // Month through second are single bytes, stored as given with no range check.
    b[2] = c.month;
    b[3] = c.day;
    b[4] = c.hour;
    b[5] = c.minute;
    b[6] = c.second;
    return b;
}

ClockBlock decode_common(ByteView p, size_t length) {
    need(p, 0, length);
    ClockBlock c;
    c.year = get_i16le(p, 0);
    c.month = p[2];
    c.day = p[3];
    c.hour = p[4];
    c.minute = p[5];
    c.second = p[6];
    return c;
}

}  // namespace

Bytes encode_serial_clock(const ClockBlock& c) {
    Bytes b = encode_common(c, kSerialClockLength);
    b[7] = c.weekday;
    return b;
}

ClockBlock decode_serial_clock(ByteView payload) {
    ClockBlock c = decode_common(payload, kSerialClockLength);
    // Indexed directly because decode_common has already required kSerialClockLength bytes.
    c.weekday = payload[7];
    return c;
}

Bytes encode_net_clock(const ClockBlock& c) { return encode_common(c, kNetClockLength); }

ClockBlock decode_net_clock(ByteView payload) { return decode_common(payload, kNetClockLength); }

Bytes encode_weekday_word(int16_t code) {
    Bytes b(kWeekdayWordLength, 0);
    put_i16le(b, 0, code);
    return b;
}

int16_t decode_sm_weekday(ByteView sm_payload) { return get_i16le(sm_payload, kSmWeekdayOffset); }

int weekday_position(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const weekday wd{sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}};
    // iso_encoding: Monday 1 .. Sunday 7.
    return static_cast<int>(wd.iso_encoding()) - 1;
}

}  // namespace mxa::wire
