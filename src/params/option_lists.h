// The option lists of the main window, filled once at start-up, and the packet interval
// proposed when a port's baud rate changes.
#pragma once

namespace mxa {

class App;

void InitialComboBox(App& app);

// The Click event of Combo9(p).
void Combo9_Click(App& app, int p);

}  // namespace mxa
