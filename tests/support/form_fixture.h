// A main window on the offscreen platform with scripted dialogs and an error log in a
// temporary directory: what most tests of the window's logic start from.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "core/app.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"

namespace mxa::test {

struct FormFixture {
    explicit FormFixture(QStringList ports = {}, const QString& cmdline = {}) {
        app = std::make_unique<App>(dialogs, cp, dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
        app->port_candidates = [ports] { return ports; };
        form = std::make_unique<Form1>(*app, cmdline);
        form->show();
    }
    ~FormFixture() {
        form.reset();
        app.reset();
    }

    QString log_text() const {
        QFile f(dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        return cp.decode(wire::ByteView(reinterpret_cast<const uint8_t*>(b.data()), static_cast<size_t>(b.size())));
    }

    QTemporaryDir dir;
    CodePage cp;
    ScriptedDialogs dialogs;
    std::unique_ptr<App> app;
    std::unique_ptr<Form1> form;
};

}  // namespace mxa::test
