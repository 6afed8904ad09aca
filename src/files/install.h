// Installs the parameter-image and parameter-upload features into the application.
#pragma once

namespace mxa {

class App;

void install_files(App& app);

}  // namespace mxa
