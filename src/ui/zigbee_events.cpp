// Wiring of the frame "ZigBee参数": its four buttons, the edit handlers of its boxes and
// the timing dialog that "高级参数" opens.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/app.h"
#include "pages/zigbee_param.h"
#include "ui/events.h"
#include "ui/zigbee_advance_param.h"

namespace mxa {

namespace {

// Keeps the timing dialog between uses; it belongs to the main window.
class ZigbeeDialogHolder : public QObject {
public:
    explicit ZigbeeDialogHolder(QWidget* form) : QObject(form) {}
    QPointer<ZigbeeAdvanceParam> dialog;
};

}  // namespace

void wire_zigbee_events(App& app, QWidget* form) {
    auto& f = app.f;
    App* a = &app;
    QObject::connect(f.Cmd_ReadzParam, &QPushButton::clicked, form, [a] { Cmd_ReadzParam_Click(*a); });
    QObject::connect(f.Cmd_WritezParam, &QPushButton::clicked, form, [a] { Cmd_WritezParam_Click(*a); });
    QObject::connect(f.Cmd_TestZigbee, &QPushButton::clicked, form, [a] { Cmd_TestZigbee_Click(*a); });
    auto* holder = new ZigbeeDialogHolder(form);
    QObject::connect(f.Cmd_Advance, &QPushButton::clicked, form,
                     [a, holder, form] { Cmd_Advance_Click(*a, holder->dialog, form); });
    // Change events, also for texts the program writes.
    QObject::connect(f.Text_DNO, &QLineEdit::textChanged, form, [a] { Text_DNO_Change(*a); });
    QObject::connect(f.Text_ChainAddr, &QLineEdit::textChanged, form, [a] { Text_ChainAddr_Change(*a); });
    for (int i = 0; i < 8; ++i) {
        QObject::connect(f.txt_AC[static_cast<size_t>(i)], &QLineEdit::textChanged, form,
                         [a, i] { txt_AC_Change(*a, i); });
        QObject::connect(f.txt_EXPAN[static_cast<size_t>(i)], &QLineEdit::textChanged, form,
                         [a, i] { txt_EXPAN_Change(*a, i); });
    }
}

}  // namespace mxa
