#include "core/app.h"

#include <QLineEdit>
#include <QRadioButton>
#include <ostream>

#include "core/app_title.h"
#include "core/connection.h"
#include "core/discovery.h"
#include "core/executor.h"
#include "core/progress_display.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_dispatch.h"
#include "core/serial_link.h"
#include "platform/dialogs.h"

namespace mxa {

QString application_title() {
    return QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size()));
}

std::optional<CodePage> open_code_page(const std::string& name, Dialogs& dialogs, bool show_box, std::ostream& err) {
    try {
        return CodePage(name);
    } catch (const CodePageRefused& e) {
        err << "mxa4500-setup: " << e.console_text() << " (MXA4500_CODEPAGE)\n";
    }
    if (show_box)
        dialogs.MsgBox(QStringLiteral("无法使用代码页 %1（环境变量 MXA4500_CODEPAGE），程序退出。").arg(QString::fromStdString(name)),
                       MsgButtons::Ok, MsgIcon::Critical, application_title());
    return std::nullopt;
}

App::App(Dialogs& dialogs_, const CodePage& cp_, const QString& log_path)
    : title(application_title()), dialogs(dialogs_), cp(cp_), log(cp_, application_title(), log_path) {
    port_candidates = serial_port_candidates;
    t.Timer1.onTimer = [this] { Timer1_Timer(*this); };
    t.Timer2.onTimer = [this] { Timer2_Timer(*this); };
    t.Sleep_Timer.onTimer = [this] { Sleep_Timer_Timer(*this); };
    t.timMscon.onTimer = [this] { timMscon_Timer(*this); };
    t.DisTimer.onTimer = [this] { DisTimer_Timer(*this); };
    t.ProgressTimer.onTimer = [this] { ProgressTimer_Timer(*this); };
    t.timCheckDevice.onTimer = [this] { timCheckDevice_Timer(*this); };
    // Replies are handed on through the event loop, never handled inside the port's or
    // socket's ready-read handler: a branch that opens a message box runs a nested loop,
    // and the port raises no further ready-read while its handler has not returned, so
    // every reply sent while the box is open would be lost.
    Comm1.onComm = [this] { Comm1_OnComm(*this); };
    wsckDeviceQuery.onDatagram = [this](const wire::Bytes& d, const QHostAddress&, quint16) {
        QMetaObject::invokeMethod(
            &wsckDeviceQuery, [this, d] { wsckDeviceQuery_DataArrival(*this, d); }, Qt::QueuedConnection);
    };
    wsckR_W.onDatagram = [this](const wire::Bytes& d, const QHostAddress& from, quint16 port) {
        QMetaObject::invokeMethod(
            &wsckR_W, [this, d, from, port] { wsckR_W_DataArrival(*this, d, from, port); }, Qt::QueuedConnection);
    };
    // The configuration image: no command of the window asks for it.
    net_builders[nop::OpReadUserBlock] = [](App& app) {
        start_image_file(app);
        ReadCmd(app);
        return true;
    };
    net_branches[NetKey{false, 10003, 0}] = [](App& app, const wire::Bytes& d) { store_image_block(app, d); };
    Comm1.onFault = [this](int number, const QString& text) { Comm1_OnFault(*this, number, text); };
}

bool App::serial_link_selected() const { return f.optComm[0] && f.optComm[0]->isChecked(); }

void App::set_status(const QString& text) { f.Text2->setText(text); }

}  // namespace mxa
