// Installs the system-parameter features into the application: their builders, reply
// branches and start-up hooks.
#pragma once

namespace mxa {

class App;

void install_params(App& app);

}  // namespace mxa
