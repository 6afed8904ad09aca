// The areas of the main window. Each creates its controls, names them and records
// them in the control table; the window arranges the areas.
#pragma once

class QWidget;

namespace mxa {

struct Form1Controls;

// Link choice, port, start/stop/pause, read-all, exit.
QWidget* build_connection_area(Form1Controls& f, QWidget* parent);
// Status line, reply and time-out counters, progress, clock.
QWidget* build_status_area(Form1Controls& f, QWidget* parent);
// The device's parameters: identity, serial ports, temperature compensation, AQ types.
QWidget* build_parameter_area(Form1Controls& f, QWidget* parent);

}  // namespace mxa
