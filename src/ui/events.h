// The wiring of each feature area's controls to the procedures that handle their events.
#pragma once

class QObject;
class QWidget;

namespace mxa {

class App;

void wire_params_events(App& app, QObject* ctx);
void wire_settings_events(App& app, QObject* ctx);
void wire_file_events(App& app, QObject* ctx);
// Also installs the main window's key preview (Form_KeyUp).
void wire_calib_events(App& app, QWidget* form);
void wire_io_events(App& app, QObject* ctx);
void wire_zigbee_events(App& app, QWidget* form);
void wire_upgrade_events(App& app, QObject* ctx);
void wire_device_test_events(App& app, QObject* ctx);

}  // namespace mxa
