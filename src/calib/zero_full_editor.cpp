/*
 * Drives zero and full-scale editing of the channel grid. Its cells are addressed as row offset
 * plus channel: live row at 0, zero points at 11, full-scale points at 22. ZFMode (0 off, 1 zero,
 * 2 full) and ZFChannel name the marked cell. Arrows move the channel modulo 8, Enter copies the
 * live value into the marked cell, and Save converts the row into ZeroData or FullData, then
 * queues the write with its read-back. The mode and move handlers call show_current_cell after
 * their trap, so the blue mark is set even though focus_step throws.
 */
#include "calib/zero_full_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "calib/zero_full_points.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/operation_ids.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace mxa {

namespace {

// One id per operation serves both links, so pushing the serial ids is correct on either link.
static_assert(sop::OpReadZero == nop::OpReadZero && sop::OpWriteZero == nop::OpWriteZero &&
              sop::OpReadFull == nop::OpReadFull && sop::OpWriteFull == nop::OpWriteFull);

constexpr int kZeroRow = 11;
constexpr int kFullRow = 22;
const QColor kMarkBack(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Example: the zero cell of channel 3 is ChnlDis[14], and the full cell of channel 7 is
// ChnlDis[29].
QLineEdit* cell(App& app, int row, int channel) { return app.f.ChnlDis[static_cast<size_t>(row + channel)]; }

// The cell the mode works on: zero row in mode 1, full-scale row in mode 2.
QLineEdit* current_cell(App& app) {
    const int channel = app.st.ZFChannel;
    if (app.st.ZFMode == 1) return cell(app, kZeroRow, channel);
    if (app.st.ZFMode == 2) return cell(app, kFullRow, channel);
    // Mode 0 has no current cell; show_current_cell treats the null as nothing to mark.
    return nullptr;
}

void unmark(QLineEdit* c) {
    set_back_color(c, kColorWhite);
    set_fore_color(c, kBlack);
}

void mark(QLineEdit* c) {
    set_back_color(c, kMarkBack);
    set_fore_color(c, kColorWhite);
}

// The five buttons that only make sense while a mode is on.
std::array<QPushButton*, 5> editing_buttons(Form1Controls& f) {
    return {f.cmdZFSave, f.cmdZFCancel, f.cmdLeft, f.cmdRight, f.cmdEnter};
}

// Moves the focus to the current cell. The cells stay disabled (the control-state
// profile keeps them so), so this throws and ends the calling procedure.
void focus_step(App& app) {
    QLineEdit* c = current_cell(app);
    if (!c) return;
    set_focus(c);
    mark(c);
    c->setSelection(0, static_cast<int>(c->text().size()));
}

// Brings the grid's tab to the front when a mode is entered from another tab.
void bring_into_view(QWidget* w) {
    // Walks up the parents. When a grandparent is a QTabWidget, w is one of its pages (the tab
    // widget's inner stack sits between them), and that page is made current, so nested tabs all
    // come forward.
    for (; w && w->parentWidget(); w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        if (!tabs) continue;
        const int i = tabs->indexOf(w);
        if (i >= 0 && tabs->currentIndex() != i) tabs->setCurrentIndex(i);
    }
}

// Esc with no mode on closes the main window through this.
void Form_Unload(App& app) { app.f.Form1->close(); }

void move_channel(App& app, const char* where, int step) {
    app.trap(where, [&] {
        if (app.st.ZFMode != 1 && app.st.ZFMode != 2) return;
        unmark(current_cell(app));
        // Left passes 7: (0 + 7) % 8 = 7 steps back from channel 0 to 7, and Right's (7 + 1) % 8
        // wraps 7 to 0.
        app.st.ZFChannel = static_cast<uint8_t>((app.st.ZFChannel + step) % 8);
        focus_step(app);
    });
    // Outside the trap: focus_step throws before it marks, so this call marks the new cell and
    // clears the old mark.
    show_current_cell(app);
}

void enter_mode(App& app, const char* where, uint8_t mode) {
    app.trap(where, [&] {
        app.st.ZFMode = mode;
        SetZFMode(app);
        // SetZFMode's focus_step ran with the previous channel; show_current_cell below moves the
        // mark to channel 0 and clears any other.
        app.st.ZFChannel = 0;
    });
    show_current_cell(app);
    // The cell exists here because enter_mode only sets mode 1 or 2; every tab page holding it is
    // brought forward.
    if (QLineEdit* c = current_cell(app)) bring_into_view(c);
}

}  // namespace

void Form_KeyUp(App& app, int KeyCode, [[maybe_unused]] int Shift) {
    app.trap("Form_KeyUp(Form1)", [&] {
        switch (KeyCode) {
            case keys::Enter:
                ZFChange(app);
                break;
            case keys::Left:
                cmdLeft_Click(app);
                break;
            case keys::Right:
                cmdRight_Click(app);
                break;
            case keys::F2:
                // F2 saves only while a mode is on; cmdZFSave_Click checks the mode again.
                if (app.st.ZFMode == 1 || app.st.ZFMode == 2) cmdZFSave_Click(app);
                break;
            case keys::F7:
                // The F7 hook may be unset, and then the key does nothing.
                if (app.hooks.cmdSetPara_Click) app.hooks.cmdSetPara_Click();
                break;
            case keys::F8:
                cmdSetZero_Click(app);
                break;
            case keys::F9:
                cmdSetFull_Click(app);
                break;
            case keys::Esc:
                // Esc leaves a mode when one is on, and otherwise closes the window.
                if (app.st.ZFMode != 0)
                    cmdZFCancel_Click(app);
                else
                    Form_Unload(app);
                break;
            default:
                break;
        }
    });
}

void cmdSetZero_Click(App& app) { enter_mode(app, "cmdSetZero_Click(Form1)", 1); }

void cmdSetFull_Click(App& app) { enter_mode(app, "cmdSetFull_Click(Form1)", 2); }

void SetZFMode(App& app) {
    app.trap("SetZFMode(Form1)", [&] {
        auto& f = app.f;
        switch (app.st.ZFMode) {
            case 0:
                for (QPushButton* b : editing_buttons(f)) b->setEnabled(false);
                app.st.ZFChannel = 0;
                // Only channel 0's cells are unmarked here; the callers' show_current_cell clears
                // a mark left on another channel.
                unmark(cell(app, kZeroRow, 0));
                unmark(cell(app, kFullRow, 0));
                break;
            case 1:
                f.cmdSetFull->setEnabled(false);
                for (QPushButton* b : editing_buttons(f)) b->setEnabled(true);
                focus_step(app);
                break;
            case 2:
                f.cmdSetZero->setEnabled(false);
                for (QPushButton* b : editing_buttons(f)) b->setEnabled(true);
                focus_step(app);
                break;
            default:
                break;
        }
    });
}

void ZFChange(App& app) {
    app.trap("ZFChange(Form1)", [&] {
        // Copies the live-row text of the same channel: in mode 1 at channel 2, ChnlDis[2] goes
        // into ChnlDis[13].
        if (QLineEdit* c = current_cell(app)) c->setText(cell(app, 0, app.st.ZFChannel)->text());
    });
}

void cmdRight_Click(App& app) { move_channel(app, "cmdRight_Click(Form1)", 1); }

void cmdLeft_Click(App& app) { move_channel(app, "cmdLeft_Click(Form1)", 7); }

void cmdZFSave_Click(App& app) {
    app.trap("cmdZFSave_Click(Form1)", [&] {
        auto& st = app.st;
        if (st.ZFMode != 1 && st.ZFMode != 2) return;
        const bool zero = st.ZFMode == 1;
        const QString question = zero ? QStringLiteral("确实要保存零点？") : QStringLiteral("确实要保存满度？");
        if (app.dialogs.MsgBox(question, MsgButtons::YesNo, MsgIcon::None, app.title) != MsgResult::Yes) return;
        const int row = zero ? kZeroRow : kFullRow;
        auto& data = zero ? st.ZeroData : st.FullData;
        // If cell_to_point throws, the trap ends the save before anything is queued and the mode
        // stays on; entries already converted keep their new values.
        for (int i = 0; i < 8; ++i) data[static_cast<size_t>(i)] = cell_to_point(app, row + i);
        // The write pushed last runs first; the read below it brings back what the device keeps.
        push_cmd(st, zero ? sop::OpReadZero : sop::OpReadFull);
        push_cmd(st, zero ? sop::OpWriteZero : sop::OpWriteFull);
        // Unmarked before SetZFMode resets ZFChannel to 0, so the cells of the channel being
        // edited are cleared.
        unmark(cell(app, kZeroRow, st.ZFChannel));
        unmark(cell(app, kFullRow, st.ZFChannel));
        // Mode off only after queuing; SetZFMode then disables the five editing buttons.
        st.ZFMode = 0;
        SetZFMode(app);
    });
    show_current_cell(app);
}

void cmdZFCancel_Click(App& app) {
    app.trap("cmdZFCancel_Click(Form1)", [&] {
        app.st.ZFMode = 0;
        SetZFMode(app);
        // These run after SetZFMode has reset ZFChannel, so they clear channel 0;
        // show_current_cell below clears any other mark.
        unmark(cell(app, kZeroRow, app.st.ZFChannel));
        unmark(cell(app, kFullRow, app.st.ZFChannel));
    });
    show_current_cell(app);
}

void cmdEnter_Click(App& app) { Form_KeyUp(app, keys::Enter, 0); }

void ChnlDis_GotFocus(App& app, int index) {
    app.trap("ChnlDis_GotFocus(Form1)", [&] {
        QLineEdit* c = app.f.ChnlDis.at(static_cast<size_t>(index));
        // Selects the whole text so typing replaces the value.
        if (c) c->setSelection(0, static_cast<int>(c->text().size()));
    });
}

void show_current_cell(App& app) {
    QLineEdit* current = current_cell(app);
    for (int row : {kZeroRow, kFullRow})
        for (int ch = 0; ch < 8; ++ch) {
            QLineEdit* c = cell(app, row, ch);
            // Any other cell still blue on the two rows is cleared, so at most one cell carries
            // the mark.
            if (c != current && back_color(c) == kMarkBack) unmark(c);
        }
    // In mode 0 current is null and only the clearing above runs.
    if (current && back_color(current) != kMarkBack) mark(current);
}

}  // namespace mxa
