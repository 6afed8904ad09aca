#include "files/install.h"

#include "core/app.h"
#include "files/image_window.h"

namespace mxa {

void install_files(App& app) {
    // The records of the command line, applied once at start-up.
    app.hooks.AnalysisParam = [&app](const QString& text) { AnalysisParam(app, text); };
}

}  // namespace mxa
