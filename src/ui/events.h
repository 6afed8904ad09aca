// The wiring of each feature area's controls to the procedures that handle their events.
#pragma once

class QObject;

namespace mxa {

class App;

void wire_params_events(App& app, QObject* ctx);

}  // namespace mxa
