// The serial idle poll: live values and the DI/DO block in turn, raw A/D codes while a
// zero or full-scale point is being edited.
#pragma once

namespace mxa {

class App;

void ReadData(App& app);

}  // namespace mxa
