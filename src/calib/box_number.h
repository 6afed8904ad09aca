// A box whose number is read leniently (the number its text starts with: "7mA" is 7) and
// that must hold a signed 16-bit value: the AQ calibration values and the AI alarm limits.
#pragma once

#include <QString>
#include <cstdint>

namespace mxa {

// The leading number (read_lenient) rounded half to even. A text in which that reading
// finds no number (empty, blanks, letters, a sign or point without a digit after it:
// "- 5", ". 5") throws Error::type_mismatch, one outside -32768..32767 Error::overflow:
// such a box is refused, never sent as 0.
int16_t leading_int16(const QString& text);

}  // namespace mxa
