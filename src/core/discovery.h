// Device discovery on the Ethernet link: announcements on UDP port 12000 fill the device
// list and cmbDevice; a device silent for more than 10 s is dropped.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa {

class App;

inline constexpr quint16 kAnnouncementPort = 12000;

// The Ethernet start: listen on port 12000 with a device list of one empty entry.
// Throws Error with the socket error number when the port cannot be bound.
void start_discovery(App& app);

void wsckDeviceQuery_DataArrival(App& app, const wire::Bytes& datagram);
void timCheckDevice_Timer(App& app);

// The network part of the connection stop: both sockets closed, the list back to its
// one empty entry (the stop empties and hides cmbDevice itself).
void stop_network(App& app);

// a.b.c.d without leading zeros.
QString dotted_address(const std::array<uint8_t, 4>& ip);

}  // namespace mxa
