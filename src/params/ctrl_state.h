// The fixed profile of enabled controls that the display of a record applies first.
#pragma once

namespace mxa {

class App;

void InitCtrlState(App& app);

}  // namespace mxa
