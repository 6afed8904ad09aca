// The application context: the module-wide state, the main window's controls and
// timers, the serial port, the dialogs, the code page and the error log, and the
// builders and hooks that the features install. Every procedure takes it by reference.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "core/error_log.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "core/trap.h"
#include "platform/codepage.h"
#include "platform/serial_port.h"
#include "platform/timer.h"
#include "platform/udp_socket.h"
#include "core/net_dispatch.h"

namespace mxa {

class CodePage;
class Dialogs;
class App;

// The window title, also the application title of message boxes and of the error log.
QString application_title();

// The program's code page `name` (MXA4500_CODEPAGE). One that iconv does not know, or one
// that does not keep ASCII as its own bytes, is named on `err` and, when `show_box`, in a
// message box; nothing is returned then, and the program stops: no text of the device,
// the files or the log could be read or written.
std::optional<CodePage> open_code_page(const std::string& name, Dialogs& dialogs, bool show_box, std::ostream& err);

struct Form1Timers {
    Timer Timer1{QStringLiteral("Timer1"), 0, false};       // command timer
    Timer Timer2{QStringLiteral("Timer2"), 20000, false};   // reply time-out
    Timer Sleep_Timer{QStringLiteral("Sleep_Timer"), 1000, false};
    Timer timCheckDevice{QStringLiteral("timCheckDevice"), 10000, false};
    Timer timMscon{QStringLiteral("timMscon"), 0, false};   // receive silence
    Timer DisTimer{QStringLiteral("DisTimer"), 1000, false};  // clock display
    Timer ProgressTimer{QStringLiteral("ProgressTimer"), 1000, false};  // timed progress bar
};

// Procedures of the features that the communication core calls; empty until the
// feature is installed.
struct FeatureHooks {
    std::function<void()> InitVersionLimits;
    std::function<void(const QString&)> AnalysisParam;
    std::function<void()> InitialComboBox;
    std::function<void()> bt_ReadAQType_Click;
    // The set-parameters command: F7 in the main window's key handler calls it.
    std::function<void()> cmdSetPara_Click;
    // "校准设置" and "内部校准": the AO and internal calibration writes, which import and
    // download queues last.
    std::function<void()> bt_AQAdjust_Click;
    std::function<void()> Cmd_LeiCheck_Click;
    // The connection stop, the choice of a device and the loss of the device stop the
    // executor (ResetDeviceView): what was queued for the device does not go out.
    std::function<void()> queued_commands_dropped;
};

using SerialBuilder = std::function<void(App&)>;
// A network builder; true when it completed its payload (or sent its request).
using NetBuilder = std::function<bool(App&)>;
// A network reply branch: runs on the datagram the reply arrived in.
using NetBranch = std::function<void(App&, const wire::Bytes& datagram)>;
// A reply branch: runs on its own copy of the checked frame.
using SerialBranch = std::function<void(App&, const wire::Bytes& frame)>;

class App {
public:
    App(Dialogs& dialogs, const CodePage& cp, const QString& log_path = QStringLiteral("KVR1500ErrorLog.ini"));
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const QString title;
    AppState st;
    Form1Controls f;
    Form1Timers t;
    SerialPort Comm1;
    UdpSocket wsckDeviceQuery{QStringLiteral("wsckDeviceQuery")};  // announcements, port 12000
    UdpSocket wsckR_W{QStringLiteral("wsckR_W")};                  // requests to the selected device
    Dialogs& dialogs;
    const CodePage& cp;
    ErrorLog log;

    // Builders of the serial operations whose payload belongs to a feature, by id.
    std::map<int16_t, SerialBuilder> serial_builders;
    // Branches of the serial reply dispatcher, by function code.
    std::map<uint8_t, SerialBranch> serial_branches;
    // Function codes whose branch reads less than the reply length of the request: the
    // shortest whole frame the branch takes, which the port delivers at once.
    std::map<uint8_t, size_t> serial_short_replies;
    // Builders of the network operations that belong to a feature, by id.
    std::map<int16_t, NetBuilder> net_builders;
    // Branches of the network reply dispatcher.
    std::map<NetKey, NetBranch> net_branches;
    // Operations that may stay on top of the stack once run, by id per link: the rule runs
    // after the operation's tick and returns true to keep the entry for a later tick.
    std::map<int16_t, std::function<bool(App&)>> serial_stays;
    std::map<int16_t, std::function<bool(App&)>> net_stays;
    // The time of day (tests set their own clock).
    std::function<QTime()> time_of_day = [] { return QTime::currentTime(); };
    FeatureHooks hooks;
    // The serial ports the port list offers (tests narrow it to their simulator).
    std::function<QStringList()> port_candidates;

    // Runs body under the error trap of procedure where ("Timer1_Timer(Form1)").
    template <class Body>
    bool trap(const char* where, Body&& body) {
        return mxa::trap(log, where, std::forward<Body>(body));
    }

    bool serial_link_selected() const;
    void set_status(const QString& text);
};

}  // namespace mxa
