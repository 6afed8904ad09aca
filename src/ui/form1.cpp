/*
 * Builds the main window as one column: the connection area on top, a tab widget holding six
 * feature areas in the middle, and the status area at the bottom. Each area builder stores its
 * control pointers in app.f, and every wiring call afterwards connects those pointers, so all
 * areas must be built before any wire_* call runs. After the installs and the wiring, Form_Load
 * runs with the command line, and then the window is fitted to the screen. Closing the window
 * closes Comm1 before the close is accepted.
 */
#include "ui/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calib/install.h"
#include "pages/zigbee_param.h"
#include "files/upgrade_procedure.h"
#include "files/install.h"
#include "params/install.h"
#include "ui/events.h"
#include "ui/page_windows.h"
#include "core/app.h"
#include "core/connection.h"
#include "core/device_selection.h"
#include "core/executor.h"
#include "core/window_reset.h"
#include "ui/areas.h"
#include "ui/slave_info_form.h"
#include "ui/window_fit.h"

namespace mxa {

Form1::Form1(App& app, const QString& cmdline, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("Form1"));
    auto& f = app_.f;
    // Set before any area is built, so anything that reaches the window through f can find it from
    // here on.
    f.Form1 = this;
    auto* col = new QVBoxLayout(this);
    col->addWidget(build_connection_area(f, this));
    // The feature areas share the middle; the connection bar and the status line stay on screen.
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabAreas"));
    // Each area scrolls where the screen is too small to show it whole.
    const auto add = [tabs](QWidget* area, const QString& title) { tabs->addTab(new ui::ContentScroll(area, tabs), title); };
    add(build_parameter_area(f, tabs), QStringLiteral("系统参数"));
    add(build_channel_area(f, tabs), QStringLiteral("通道与校准"));
    add(build_aq_area(f, tabs), QStringLiteral("AQ输出"));
    add(build_io_area(f, tabs), QStringLiteral("灯板与命令"));
    add(build_zigbee_area(f, tabs), QStringLiteral("ZigBee参数"));
    add(build_file_area(f, tabs), QStringLiteral("文件与升级"));
    // Stretch 1 gives all spare height to the tabs, so the connection bar and the status line keep
    // their natural height.
    col->addWidget(tabs, 1);
    col->addWidget(build_status_area(f, this));

    install_params(app_);
    install_calib(app_);
    install_upgrade(app_);
    install_slave_table_window(app_, this);
    install_zigbee(app_);
    install_files(app_);
    // Connects the connection-area controls that this class owns; the feature areas are connected
    // by the wire_* calls after it.
    wire_events();
    wire_params_events(app_, this);
    wire_settings_events(app_, this);
    wire_calib_events(app_, this);
    wire_page_events(app_, this);
    wire_io_events(app_, this);
    wire_zigbee_events(app_, this);
    wire_upgrade_events(app_, this);
    wire_device_test_events(app_, this);
    wire_file_events(app_, this);
    // Runs only after every connection exists, so any signal that the load triggers while it fills
    // the controls already reaches its handler.
    Form_Load(app_, cmdline);
    // Fitted after the load, so the size takes in the text and values that the load has put into
    // the controls.
    ui::fit_to_screen(this, false);
}

void Form1::wire_events() {
    auto& f = app_.f;
    App* app = &app_;
    // Both radio buttons emit toggled when the choice changes, one with false and one with true;
    // the test on `on` keeps only the button that became checked. For example, moving from 0 to 1
    // calls optComm_Click(app, 1) once.
    for (int i = 0; i < 2; ++i)
        connect(f.optComm[i], &QRadioButton::toggled, this, [app, i](bool on) {
            if (on) optComm_Click(*app, i);
        });
    connect(f.StartRun, &QPushButton::clicked, this, [app] { StartRun_Click(*app); });
    connect(f.cmdGetSys, &QPushButton::clicked, this, [app] { cmdGetSys_Click(*app); });
    connect(f.cmdPause, &QPushButton::clicked, this, [app] { cmdPause_Click(*app); });
    connect(f.cmdStop, &QPushButton::clicked, this, [app] { cmdStop_Click(*app); });
    // A pick by the user, also of the item already shown.
    connect(f.cmbDevice, &QComboBox::activated, this, [app](int index) { cmbDevice_Click(*app, index); });
    // Ends the program at once, without the window's unload.
    connect(f.cmdESC, &QPushButton::clicked, this, [] { QApplication::exit(0); });
}

// Closes the port whenever the user closes the window; accepting the event lets the close go on.
void Form1::closeEvent(QCloseEvent* e) {
    app_.Comm1.close();
    e->accept();
}

}  // namespace mxa
