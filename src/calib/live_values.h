// The live values of the main window: the live row of the channel grid (raw A/D codes,
// linearised values or voltages), the average deviation in Text_Average, and the
// AO/DI/DO block (output read-back, hardware address, battery, input lamps, output
// buttons). Serial branches by function code, network parsers by sub-index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "wire/bytes.h"

namespace mxa {

class App;

// The rounded mean of 3000 - value over channels 0..7; nothing ("Error") as soon as a
// value lies outside 2000..4000.
std::optional<int32_t> linear_average(const std::array<int16_t, 11>& tem);

// Serial replies 0x08 (raw codes), 0x09 (linearised values and the average), 0x0C
// (voltages) and 0x0D (AO/DI/DO block), each on its checked frame.
void serial_ad_codes_reply(App& app, const wire::Bytes& frame);
void serial_linear_reply(App& app, const wire::Bytes& frame);
void serial_volt_reply(App& app, const wire::Bytes& frame);
void serial_aodido_reply(App& app, const wire::Bytes& frame);

// Network read replies of 10003/8, /9 and /12, on the datagram.
void DistributeADMeas(App& app, const wire::Bytes& datagram);
void DistributeTemMeas(App& app, const wire::Bytes& datagram);
void DistributeVoltMeas(App& app, const wire::Bytes& datagram);

// The AO/DI/DO block of either link. A block shorter than its layout throws before
// anything is shown (the caller's trap logs it); an output whose type list has no
// selection shows an empty value while the rest of the block is shown.
void DistributeAODIDO(App& app, wire::ByteView payload);

}  // namespace mxa
