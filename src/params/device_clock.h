// The device's real-time clock: the weekday rule of the date picker, the read, write and
// set-to-now commands, the builders of both links (the network carries the weekday in
// an object of its own) and the replies that fill the pickers and the weekday list.
#pragma once

#include "wire/clock_block.h"

namespace mxa {

class App;

// Event handlers.
void clkDate_Change(App& app);
void cmdReclock_Click(App& app);
void cmdWrclock_Click(App& app);
void cmdNowclock_Click(App& app);

// Builders: serial op 19; network ops 17 (date and time) and 64 (weekday).
void WriteClock_S(App& app);
void WriteClock_E(App& app);
void WriteWeekDay_E(App& app);

// The clock as the controls hold it (weekday code 0 when none is selected).
wire::ClockBlock clock_from_controls(App& app);

void install_device_clock(App& app);

}  // namespace mxa
