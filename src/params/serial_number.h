// The product serial number: device-type prefix, production date and series, composed
// when a record is shown and decoded back whenever its text changes.
#pragma once

#include <QString>
#include <cstdint>

namespace mxa {

class App;

// The prefix of a device-type code ("87" for a code the table does not know).
QString serial_prefix(uint8_t device_type);

// prefix & year & month & day & the last four characters of the series text,
// left-padded with "0".
QString compose_serial_number(uint8_t device_type, int year, int month, int day, const QString& series_text);

// The 32-character DeviceID built from a serial number: "02" and zeros before it for
// device types 3, 4, 5 and 12, zeros only for the others.
QString compose_device_id(uint8_t device_type, const QString& serial_number);

// The change event of lblNUM.
void lblNUM_Change(App& app);

}  // namespace mxa
