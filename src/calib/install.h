// Installs the calibration, live-value and device-control features into the application.
#pragma once

namespace mxa {

class App;

void install_calib(App& app);

}  // namespace mxa
