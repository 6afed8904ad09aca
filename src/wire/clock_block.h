// The device's real-time clock on the wire. Serial (function codes 0x13 and 0x14): 8
// bytes, year (signed 16-bit little-endian), month, day, hour, minute, second, weekday
// code. Network: the same without the weekday (7 bytes, 10003/5 and 10003/9); the
// weekday travels alone as a signed 16-bit word (write 107/59, read inside the SM area
// head at payload offset 116). Weekday codes: 1 Monday .. 7 Sunday, 0 none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kSerialClockLength = 8;
inline constexpr size_t kNetClockLength = 7;
inline constexpr size_t kWeekdayWordLength = 2;
// Where the weekday word stands in the payload of the SM-area read at offset 0.
inline constexpr size_t kSmWeekdayOffset = 116;

struct ClockBlock {
    int16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t weekday = 0;  // serial form only
    bool operator==(const ClockBlock&) const = default;
};

Bytes encode_serial_clock(const ClockBlock& c);
ClockBlock decode_serial_clock(ByteView payload);
// The network form carries no weekday: it is dropped, and decodes as 0.
Bytes encode_net_clock(const ClockBlock& c);
ClockBlock decode_net_clock(ByteView payload);

Bytes encode_weekday_word(int16_t code);
// The weekday word of an SM-area head (payload of the read of 107 at offset 0).
int16_t decode_sm_weekday(ByteView sm_payload);

// The weekday list position of a date (0 Monday .. 6 Sunday), proleptic Gregorian.
int weekday_position(int year, unsigned month, unsigned day);
// The wire code of a list position (-1 for no selection gives 0).
inline int16_t weekday_code(int position) { return static_cast<int16_t>(position + 1); }

// The decoders throw Error::short_buffer for a payload shorter than their layout.

}  // namespace mxa::wire
