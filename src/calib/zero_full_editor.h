// The zero/full calibration editor: the main window's key handler (F8 / F9 enter the
// zero or full-scale mode, Enter takes the live value into the current cell, the arrows
// move between channels, F2 saves and reads back, Esc cancels or closes the window, F7
// is the set-parameters command) and the editor's buttons.
#pragma once

namespace mxa {

class App;

// Key codes of Form_KeyUp.
namespace keys {
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Left = 37;
inline constexpr int Right = 39;
inline constexpr int F2 = 113;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
}  // namespace keys

// Every key released in the main window, whatever control has the focus; the shift
// state is ignored.
void Form_KeyUp(App& app, int KeyCode, int Shift);

void cmdSetZero_Click(App& app);
void cmdSetFull_Click(App& app);
// Applies ZFMode to the editor's buttons.
void SetZFMode(App& app);
// Copies the live value of the current channel into its zero or full-scale cell.
void ZFChange(App& app);
void cmdRight_Click(App& app);
void cmdLeft_Click(App& app);
void cmdZFSave_Click(App& app);
void cmdZFCancel_Click(App& app);
void cmdEnter_Click(App& app);
void ChnlDis_GotFocus(App& app, int index);

// The current cell as the engineer sees it: blue with white text while a mode is on, any
// other cell left blue by the editor white with black text. The cells never take the
// focus, so this marker does not need it.
void show_current_cell(App& app);

}  // namespace mxa
