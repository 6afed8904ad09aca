// The device's MAC address: the six hexadecimal boxes, the manual/automatic choice, the
// automatic address from production date and series, the check and queueing of the
// write, the builders of both links and the read and write replies.
#pragma once

#include <QString>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa {

class App;

// 0-9, A-F, a-f and nothing else (no locale, no other script's digits).
bool is_hex_digit(QChar c);
// hex(b): upper-case hexadecimal without leading zeros ("A", "FF", "0").
QString mac_hex(uint64_t v);
// value(text): the hexadecimal number the text starts with (0 for none), as a byte.
uint8_t mac_box_value(const QString& text);

// Event handlers.
void ophandornot_Click(App& app);
void txt_MAC_GotFocus(App& app, int index);
void bt_MAC_Click(App& app);

// The write builder of both links (serial id 36, network id 26).
void WriteMAC(App& app);
// The address of a read reply into the six boxes.
void DistributeMAC(App& app, wire::ByteView mac);

void install_mac_address(App& app);

}  // namespace mxa
