// Start-up of the main window and the start of a connection: the link choice, the
// serial start with its start-up reads, the read-all button and the clock display.
#pragma once

#include <QString>

namespace mxa {

class App;

// The Load event of Form1 (the window's own steps; the features' steps run through
// their hooks). cmdline: the program's command line after the program name.
void Form_Load(App& app, const QString& cmdline);

// The PC's serial ports into ComPort; the first one selected.
void fill_com_ports(App& app);

// The seven analogue-output types in each of ComboType2(0..7).
void fill_aq_type_lists(App& app);

void StartRun_Click(App& app);
void optComm_Click(App& app, int index);
void cmdGetSys_Click(App& app);
void DisTimer_Timer(App& app);

}  // namespace mxa
