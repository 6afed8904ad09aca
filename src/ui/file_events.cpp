// Wiring of the file area: the parameter image commands and the two upload buttons.
#include <QPushButton>

#include "core/app.h"
#include "files/image_commands.h"
#include "files/param_upload.h"
#include "ui/events.h"

namespace mxa {

// Reads the button pointers in f, so build_file_area must already have run. Each lambda holds a
// pointer to the one App, and ctx serves as the connection context, so the connections end when
// ctx is destroyed.
void wire_file_events(App& app, QObject* ctx) {
    auto& f = app.f;
    App* a = &app;
    QObject::connect(f.cmdSave, &QPushButton::clicked, ctx, [a] { cmdSave_Click(*a); });
    QObject::connect(f.cmdRead, &QPushButton::clicked, ctx, [a] { cmdRead_Click(*a); });
    QObject::connect(f.ReadTxt, &QPushButton::clicked, ctx, [a] { ReadTxt_Click(*a); });
    QObject::connect(f.ReadTxtAndDown, &QPushButton::clicked, ctx, [a] { ReadTxtAndDown_Click(*a); });
    QObject::connect(f.cmd_TransParam, &QPushButton::clicked, ctx, [a] { cmd_TransParam_Click(*a); });
    QObject::connect(f.UploadPara, &QPushButton::clicked, ctx, [a] { UploadPara_Click(*a); });
}

}  // namespace mxa
