// The main window of the fuzz targets that feed replies to the installed branches: one
// offscreen window, its application and scripted dialogs, built once per process.
#pragma once

#include <QApplication>
#include <QDir>

#include <memory>

#include "core/app.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"

namespace mxa::fuzz {

struct Window {
    Window() {
        static int argc = 1;
        static char arg0[] = "fuzz";
        static char* argv[] = {arg0, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qapp = std::make_unique<QApplication>(argc, argv);
        // Files a reply writes (the configuration image) land in the temporary folder.
        QDir::setCurrent(QDir::tempPath());
        app = std::make_unique<App>(dialogs, cp, QDir::temp().filePath(QStringLiteral("mxa-fuzz-errorlog.ini")));
        app->port_candidates = [] { return QStringList(); };
        form = std::make_unique<Form1>(*app, QString());
    }
    std::unique_ptr<QApplication> qapp;
    CodePage cp;
    ScriptedDialogs dialogs;
    std::unique_ptr<App> app;
    std::unique_ptr<Form1> form;
};

inline Window& window() {
    static Window w;
    return w;
}

}  // namespace mxa::fuzz
