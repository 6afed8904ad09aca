// The idle poll: one read per run, the input values and the AO/DI/DO block in turn; raw
// A/D codes instead of linearised values while a zero or full-scale point is edited.
#pragma once

namespace mxa {

class App;

// Serial: in zero/full editing only raw codes follow, once a pending AO/DI/DO read has
// gone out.
void ReadData(App& app);

// Ethernet: keeps alternating with the AO/DI/DO block also while editing; it does not
// wait for its reply.
bool CircularRead(App& app);

}  // namespace mxa
