// Wiring of the calibration and live-value controls: the editor's buttons, the
// engineering calibration and alarm buttons, and the main window's key preview, which
// hands every key released in the window to Form_KeyUp before the control with the
// focus gets it.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QWindow>

#include "calib/ai_alarms.h"
#include "calib/engineering_cal.h"
#include "calib/zero_full_editor.h"
#include "core/app.h"
#include "ui/events.h"

namespace mxa {

namespace {

// The key codes Form_KeyUp acts on; 0 for the others.
int key_code(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return keys::Enter;
        case Qt::Key_Escape: return keys::Esc;
        case Qt::Key_Left: return keys::Left;
        case Qt::Key_Right: return keys::Right;
        case Qt::Key_F2: return keys::F2;
        case Qt::Key_F7: return keys::F7;
        case Qt::Key_F8: return keys::F8;
        case Qt::Key_F9: return keys::F9;
        default: return 0;
    }
}

// The shift state as the key handler takes it: 1 Shift, 2 Ctrl, 4 Alt.
int shift_state(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Watches the window's platform window, which sees each key event once before it goes
// to the focus widget (the key preview), and the grid's cells getting the focus.
class CalibKeys : public QObject {
public:
    CalibKeys(App& app, QWidget* form) : QObject(form), app_(app), form_(form) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        const bool window = obj == form_->windowHandle() && obj != nullptr;
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && window) {
            const auto* key = static_cast<QKeyEvent*>(e);
            // A held key repeats its press and release; the handler takes the last release only.
            if (key->isAutoRepeat()) return false;
            if (e->type() == QEvent::KeyPress) {
                pressed_.insert(key->key());
                return false;
            }
            // Only a key pressed here too: the release of the Esc or Enter that closed a
            // message box must not cancel the editing or close the window.
            const int code = key_code(key->key());
            if (pressed_.remove(key->key()) && code != 0 && form_->isEnabled())
                Form_KeyUp(app_, code, shift_state(key->modifiers()));
        } else if (e->type() == QEvent::FocusOut && window) {
            pressed_.clear();
        } else if (e->type() == QEvent::FocusIn) {
            for (size_t i = 0; i < app_.f.ChnlDis.size(); ++i)
                if (obj == app_.f.ChnlDis[i]) ChnlDis_GotFocus(app_, static_cast<int>(i));
        }
        return false;
    }

private:
    App& app_;
    QWidget* form_;
    QSet<int> pressed_;
};

}  // namespace

void wire_calib_events(App& app, QWidget* form) {
    auto& f = app.f;
    App* a = &app;
    auto* filter = new CalibKeys(app, form);
    // The platform window is made when the form is first shown; the application sees its
    // events, and the cells' focus, whenever that is.
    qApp->installEventFilter(filter);

    const auto on_click = [form](QPushButton* b, auto handler) { QObject::connect(b, &QPushButton::clicked, form, handler); };
    on_click(f.cmdSetZero, [a] { cmdSetZero_Click(*a); });
    on_click(f.cmdSetFull, [a] { cmdSetFull_Click(*a); });
    on_click(f.cmdZFSave, [a] { cmdZFSave_Click(*a); });
    on_click(f.cmdZFCancel, [a] { cmdZFCancel_Click(*a); });
    on_click(f.cmdLeft, [a] { cmdLeft_Click(*a); });
    on_click(f.cmdRight, [a] { cmdRight_Click(*a); });
    on_click(f.cmdEnter, [a] { cmdEnter_Click(*a); });
    // Does what cmdEnter does (the window never shows it).
    on_click(f.Command2, [a] { cmdEnter_Click(*a); });
    on_click(f.cmdWriteprj, [a] { cmdWriteprj_Click(*a); });
    on_click(f.cmdFreshAI, [a] { cmdFreshAI_Click(*a); });
    on_click(f.cmd_ReadAIWarning, [a] { cmd_ReadAIWarning_Click(*a); });
    on_click(f.cmd_WriteAIWarning, [a] { cmd_WriteAIWarning_Click(*a); });
}

}  // namespace mxa
