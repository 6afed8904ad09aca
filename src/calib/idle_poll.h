// The serial idle poll: live values and the DI/DO block in turn, raw A/D codes while a
// zero or full-scale point is being edited.
#pragma once

namespace mxa {

class App;

void ReadData(App& app);

// The network idle poll: linearised values (raw A/D codes while editing) and the
// AO/DI/DO block in turn; it does not wait.
bool CircularRead(App& app);

}  // namespace mxa
