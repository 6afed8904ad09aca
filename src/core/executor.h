// The command executor: one tick of Timer1 runs the operation at the top of the
// command stack on the selected link; Timer2 ends an unanswered wait; the pause button
// and the sleep timer hold the executor.
#pragma once

#include <QString>
#include <cstdint>

namespace mxa {

class App;
struct AppState;

// The firmware version word W, unsigned.
uint32_t firmware_word(const AppState& st);

void Timer1_Timer(App& app);
void Timer2_Timer(App& app);

// Ends a firmware upgrade that failed (time-out, block refused by the device): the upgrade
// state, the stack, the command pace and the port speed are reset, the executor resumes,
// and then the message box shows message. status goes to Text2 first.
void abort_upgrade(App& app, const QString& status, const QString& message);
// The upgrade part of that: blocks, counters, progress display, stack, pace and the port
// back at 9600 baud; the timers and the status line are the caller's.
void reset_upgrade(App& app);

// Ends a wait: Timer2 off, Timer1 on (its interval unchanged).
void resume_executor(App& app);

// Holds the command timer and the device check for ms milliseconds.
bool Sleeping(App& app, int32_t ms);
void Sleep_Timer_Timer(App& app);

void cmdPause_Click(App& app);

}  // namespace mxa
