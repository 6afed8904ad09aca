// The progress bar and its percentage label in the command area: stepped by the firmware
// upgrade once per request sent, or by its own one-second timer for the RAM test.
#pragma once

#include <QString>
#include <cstdint>

namespace mxa {

class App;

// The label for value of maximum below 100 %: value / maximum in per cent to one decimal,
// written in the shortest form behind one blank (" 22.2%", " 25%", " .5%").
QString progress_label(int value, int maximum);

// Maximum := maximum, value := 1, bar and label shown with "0.0%"; a timed start also
// switches the progress timer on (an untimed one leaves it as it is).
void ProgressStart(App& app, int16_t maximum, bool timed);
// Advances the bar by n; a step that reaches the maximum stops there and shows "100%".
void ProgressStep(App& app, int16_t n);
// Every second while on: one step, or, once full, the bar and the label hidden.
void ProgressTimer_Timer(App& app);

}  // namespace mxa
