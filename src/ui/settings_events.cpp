// Wiring of the device-settings controls: identity, MAC address, gateway, AO output
// types, real-time clock and the commands that save or restore the parameters in the
// device. Option buttons also run their handler when code selects them.
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/app.h"
#include "params/aq_types.h"
#include "params/device_clock.h"
#include "params/device_store.h"
#include "params/gateway.h"
#include "params/mac_address.h"
#include "ui/events.h"

namespace mxa {

namespace {

// The GotFocus event of a MAC box. The selection is made once the focus has settled: a
// mouse press that brought the focus would otherwise place the cursor over it.
class MacBoxFocus : public QObject {
public:
    MacBoxFocus(App& app, int index, QObject* parent) : QObject(parent), app_(app), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, watched, [this] { txt_MAC_GotFocus(app_, index_); });
        return false;
    }

private:
    App& app_;
    int index_;
};

}  // namespace

void wire_settings_events(App& app, QObject* ctx) {
    auto& f = app.f;
    App* a = &app;

    for (QRadioButton* option : f.ophandornot)
        QObject::connect(option, &QRadioButton::toggled, ctx, [a] { ophandornot_Click(*a); });
    for (size_t k = 0; k < f.txt_MAC.size(); ++k)
        f.txt_MAC[k]->installEventFilter(new MacBoxFocus(app, static_cast<int>(k), ctx));
    QObject::connect(f.bt_MAC, &QPushButton::clicked, ctx, [a] { bt_MAC_Click(*a); });
    QObject::connect(f.bt_NetGate, &QPushButton::clicked, ctx, [a] { bt_NetGate_Click(*a); });

    QObject::connect(f.bt_ReadAQType, &QPushButton::clicked, ctx, [a] { bt_ReadAQType_Click(*a); });
    QObject::connect(f.bt_WriteAQType, &QPushButton::clicked, ctx, [a] { bt_WriteAQType_Click(*a); });
    QObject::connect(f.OpAqSingle, &QRadioButton::toggled, ctx, [a] { OpAqSingle_Click(*a); });
    QObject::connect(f.OpAqUnion, &QRadioButton::toggled, ctx, [a] { OpAqUnion_Click(*a); });

    // The weekday follows the picked date; a clock reply sets the date without this event.
    QObject::connect(f.clkDate, &QDateEdit::dateChanged, ctx, [a] { clkDate_Change(*a); });
    QObject::connect(f.cmdReclock, &QPushButton::clicked, ctx, [a] { cmdReclock_Click(*a); });
    QObject::connect(f.cmdWrclock, &QPushButton::clicked, ctx, [a] { cmdWrclock_Click(*a); });
    QObject::connect(f.cmdNowclock, &QPushButton::clicked, ctx, [a] { cmdNowclock_Click(*a); });

    QObject::connect(f.Command_Store, &QPushButton::clicked, ctx, [a] { Command_Store_Click(*a); });
    QObject::connect(f.Command_Resume, &QPushButton::clicked, ctx, [a] { Command_Resume_Click(*a); });
}

}  // namespace mxa
