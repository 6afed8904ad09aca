// The rules of the dialog "Zigbee高级参数配置": the four timing boxes' checks while
// typing, the checks of "确定" and the values a confirmed dialog hands to the write.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "wire/zigbee_block.h"

namespace mxa {

// The four timing values confirmed in the dialog.
struct ZigbeeTiming {
    uint16_t read_interval = 0;
    uint16_t write_interval = 0;
    uint16_t max_wait = 0;
    uint16_t self_check_time = 0;
};

// The boxes Text1..Text4: read interval, write interval, maximum waiting time, online
// self-check time.
using ZigbeeTimingTexts = std::array<QString, 4>;

// What a box's typing check asks for: a message box first, then a new text.
struct TimingBoxCheck {
    std::optional<QString> message;
    std::optional<QString> replacement;
};
// box: 0..3 for Text1..Text4.
TimingBoxCheck check_timing_box(int box, const QString& text);

// The set's four values as the boxes show them (unsigned decimals).
ZigbeeTimingTexts timing_texts(const wire::ZigbeeParamBlock& set);

// The message of the first failed check of "确定"; nothing when all pass.
std::optional<QString> timing_refusal(const ZigbeeTimingTexts& texts);

// The confirmed values: each text as a whole number reduced to its low 16 bits.
ZigbeeTiming timing_values(const ZigbeeTimingTexts& texts);

// Puts confirmed values into the Zigbee set, where they stay whatever the write that
// follows decides.
void store_timing(wire::ZigbeeParamBlock& set, const ZigbeeTiming& timing);

}  // namespace mxa
