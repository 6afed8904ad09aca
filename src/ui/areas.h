// The areas of the main window. Each creates its controls, names them and records
// them in the control table; the window arranges the areas.
#pragma once

class QWidget;

namespace mxa {

struct Form1Controls;

// Always on screen: link choice, port, device list, start/stop/pause, read-all,
// set-parameters, exit.
QWidget* build_connection_area(Form1Controls& f, QWidget* parent);
// Always on screen: status line, reply and time-out counters, progress, clock.
QWidget* build_status_area(Form1Controls& f, QWidget* parent);

// The tabs of the window's feature areas.
// System parameters: device information, flash lamps and pages, serial ports, MAC,
// gateway, real-time clock.
QWidget* build_parameter_area(Form1Controls& f, QWidget* parent);
// AI channels: the channel grid, calibration rows, sensor types, enables, alarm limits,
// zero/full editor.
QWidget* build_channel_area(Form1Controls& f, QWidget* parent);
// Analogue outputs: types, set and read-back values, engineering calibration.
QWidget* build_aq_area(Form1Controls& f, QWidget* parent);
// Lamp board, digital I/O, RAM test, indicator lamps, device commands, restore.
QWidget* build_io_area(Form1Controls& f, QWidget* parent);
// Zigbee radio parameters.
QWidget* build_zigbee_area(Form1Controls& f, QWidget* parent);
// Parameter image file, firmware upgrade, parameter upload.
QWidget* build_file_area(Form1Controls& f, QWidget* parent);

// Parts of the system-parameter tab that live in their own file.
QWidget* build_device_frame(Form1Controls& f, QWidget* parent);
QWidget* build_flash_frame(Form1Controls& f, QWidget* parent);

}  // namespace mxa
