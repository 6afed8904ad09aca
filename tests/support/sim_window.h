// The main window on the offscreen platform against the simulated device, the way an
// engineer uses it: on the serial line (a pseudo-terminal) or on the Ethernet link (a
// device on 127.0.0.2 announcing itself to port 12000). The status texts are recorded.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "core/app.h"
#include "sim/net_device.h"
#include "sim/serial_device.h"
#include "support/form_fixture.h"
#include "support/wait.h"

namespace mxa::test {

// What both links share: the window, its status texts, a mark to wait from.
struct SimWindowBase {
    App& app() { return *fx->app; }
    Form1Controls& f() { return fx->app->f; }
    void key(Qt::Key k) { QTest::keyClick(fx->form->windowHandle(), k); }
    // Whether text shows in the status line after the mark, within the time.
    bool shows(const char* text, int timeout_ms = 8000) {
        const QString t = QString::fromUtf8(text);
        return wait_until([&] { return texts.indexOf(t, mark) >= 0; }, timeout_ms);
    }
    void set_mark() { mark = static_cast<int>(texts.size()); }
    // Every box that "置参数(F7)" checks, and the last full-scale cell, filled from the device.
    bool window_filled() {
        auto& w = f();
        return w.txtDeviceType->text() == QStringLiteral("MXA4500") && !w.prjTxt[7]->text().isEmpty() &&
               !w.txt_AIDown[7]->text().isEmpty() && !w.txt_MAC[5]->text().isEmpty() &&
               w.ComboType2[1]->currentIndex() >= 0 && !w.ChnlDis[29]->text().isEmpty();
    }
    void record_texts() {
        QObject::connect(f().Text2, &QLineEdit::textChanged, [this](const QString& t) { texts << t; });
    }

    std::unique_ptr<FormFixture> fx;
    QStringList texts;
    int mark = 0;
};

struct SerialSimWindow : SimWindowBase {
    SerialSimWindow() {
        EXPECT_TRUE(device.open());
        fx = std::make_unique<FormFixture>(QStringList{device.slavePath()});
        record_texts();
    }
    // "通讯开始" on the serial link.
    void start() { QTest::mouseClick(f().StartRun, Qt::LeftButton); }

    sim::DeviceState state;
    sim::SerialDevice device{state};
};

struct NetworkSimWindow : SimWindowBase {
    explicit NetworkSimWindow(sim::NetDevice::Options o = options()) {
        device = std::make_unique<sim::NetDevice>(state, o);
        EXPECT_TRUE(device->open());
        fx = std::make_unique<FormFixture>();
        record_texts();
    }
    static sim::NetDevice::Options options() {
        sim::NetDevice::Options o;
        o.announce_ms = 200;
        return o;
    }
    // "通讯开始" on the Ethernet link, then the device picked as soon as it is heard.
    void start_and_select() {
        f().optComm[1]->setChecked(true);
        QTest::mouseClick(f().StartRun, Qt::LeftButton);
        ASSERT_TRUE(fx->dialogs.shown.empty()) << fx->dialogs.shown[0].prompt.toStdString();
        ASSERT_TRUE(wait_until([&] { return f().cmbDevice->count() > 0; }, 5000));
        EXPECT_EQ(f().cmbDevice->itemText(0), QStringLiteral("127.0.0.2"));
        emit f().cmbDevice->activated(0);
    }

    sim::DeviceState state;
    std::unique_ptr<sim::NetDevice> device;
};

}  // namespace mxa::test
