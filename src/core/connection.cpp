/*
 * Starts and drives a connection from the main window. Form_Load prepares the controls and selects
 * the serial option, optComm_Click switches the controls between serial and Ethernet, and
 * StartRun_Click opens the chosen link. A serial start opens the port at 9600,N,8,1, refills the
 * AQ type lists and replaces the command stack with the start-up reads that Timer1 then runs. An
 * Ethernet start leaves Timer1 off and starts device discovery. cmdGetSys_Click queues the reads
 * again on the current link, and DisTimer_Timer shows the clock.
 */
#include "core/connection.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/discovery.h"
#include "core/error_texts.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace mxa {

namespace {

// Status prompt shown at load and whenever the serial option is chosen.
const QString kChooseLink = QStringLiteral("确保接线无误后，选择通信方式，点击“开始”按钮");

// The AQ output types offered per channel at every serial start.
const char* const kAqTypes[] = {"0-20ma电流输出",  "0-5v电压输出",  "0-10v电压输出",      "0-10.8v电压输出",
                                "-5-5v电压输出",   "-10-10v电压输出", "-10.8-10.8v电压输出"};

// Both link options change together: they are locked while a link starts and freed again when the
// start fails.
void set_link_choice_enabled(App& app, bool on) {
    app.f.optComm[0]->setEnabled(on);
    app.f.optComm[1]->setEnabled(on);
}

void start_serial(App& app) {
    auto& f = app.f;
    auto& st = app.st;
    f.cmdReclock->setEnabled(true);
    f.txtDevID->clear();
    f.txtPD_Tag->clear();
    // The serial link uses a 5 s receive-silence interval and a 300 ms command tick.
    app.t.timMscon.setInterval(5000);
    app.t.Timer1.setInterval(300);
    f.cmdGetSys->setEnabled(true);
    for (int p = 0; p < 2; ++p)
        for (QComboBox* box : {f.Combo6[p], f.Combo7[p], f.Combo8[p], f.Combo9[p], f.Combo10[p], f.ComboMS[p]})
            box->setEnabled(true);
    f.ComboCold->setEnabled(true);
    f.ComboADRate1->setEnabled(true);
    f.ComboADRate->setEnabled(true);
    f.cmdSave->setVisible(true);
    f.cmdRead->setVisible(true);

    // An open port is closed before its name and settings are set and it is opened again.
    if (app.Comm1.isOpen()) app.Comm1.close();
    set_bold(f.Text2, false);
    app.set_status(QStringLiteral("运行开始................"));

    // A throw from here on reaches StartRun_Click's handler, which shows the serial error box and
    // frees the link choice.
    app.Comm1.setPortName(resolve_com_port(app));
    app.Comm1.setSettings(QStringLiteral("9600,N,8,1"));
    app.Comm1.open();

    fill_aq_type_lists(app);
    if (app.hooks.bt_ReadAQType_Click) app.hooks.bt_ReadAQType_Click();

    // Entry 0 is the idle poll; the reads run from the top: Zigbee parameters,
    // internal calibration, DeviceID/PD_Tag, system information, clock, lamps, zero and
    // full-scale points, engineering calibration, gateway, MAC, AQ types, then an id this
    // link lacks, then the AI alarms.
    using namespace sop;
    st.UpgradeHoldsStack = false;  // a new connection ends any upgrade
    // replace_cmds tells CmdDropWatchers of any entries left from an earlier session; because
    // UpgradeHoldsStack was cleared just before, it does not throw here.
    replace_cmds(st, {OpPoll, OpReadAiAlarm, NotOnSerialLink, OpReadAqType, OpReadMac, OpReadNetGate, OpReadPrjval,
                      OpReadFull, OpReadZero, OpReadLamps, OpReadClock, OpReadSysInfo, OpReadPdtag, OpReadInnerCal,
                      OpReadZigbee});
    // Timer1 is enabled only once the stack holds the start-up reads, so its first tick finds
    // them.
    app.t.Timer1.setEnabled(true);
}

void start_ethernet(App& app) {
    auto& f = app.f;
    f.StartRun->setEnabled(false);
    app.t.timMscon.setInterval(5000);
    app.t.Timer1.setInterval(300);
    // Unlike the serial start, Timer1 is switched off and the command stack is left as it was.
    app.t.Timer1.setEnabled(false);
    set_bold(f.Text2, false);
    app.set_status(QStringLiteral("运行开始................"));
    // The socket listens on port 12000; it is never sent on, so it has no remote host.
    start_discovery(app);
    app.set_status(QStringLiteral("正在查询设备，请稍候"));
}

}  // namespace

void fill_aq_type_lists(App& app) {
    QStringList types;
    for (const char* t : kAqTypes) types << QString::fromUtf8(t);
    // Each list is cleared before the seven types are added, so repeated starts do not duplicate
    // the entries.
    for (QComboBox* box : app.f.ComboType2) {
        box->clear();
        add_items(box, types);  // no type selected until the device's types are read
    }
}

void fill_com_ports(App& app) {
    // Only ports that available_serial_ports accepts from port_candidates are listed, and the
    // first one is selected when any exists.
    for (const QString& path : available_serial_ports(app.port_candidates())) app.f.ComPort->addItem(path);
    if (app.f.ComPort->count() > 0) app.f.ComPort->setCurrentIndex(0);
}

void Form_Load(App& app, const QString& cmdline) {
    app.trap("Form_Load(Form1)", [&] {
        auto& f = app.f;
        auto& st = app.st;
        f.Form1->setWindowTitle(app.title);
        if (app.hooks.InitVersionLimits) app.hooks.InitVersionLimits();
        app.t.timMscon.setEnabled(false);
        app.t.Timer1.setEnabled(false);
        app.t.Timer2.setEnabled(false);
        app.t.DisTimer.setEnabled(true);
        st.CmdLine = cmdline;
        f.cmdWriteprj->setEnabled(false);
        st.ComPortIndex = 0;
        // An installed InitialComboBox takes the place of the default port-list fill.
        if (app.hooks.InitialComboBox)
            app.hooks.InitialComboBox();
        else
            fill_com_ports(app);
        // The records of the command line are applied once the lists they select from
        // are filled.
        if (!st.CmdLine.trimmed().isEmpty() && app.hooks.AnalysisParam) app.hooks.AnalysisParam(st.CmdLine);
        // When option 0 is already checked, setChecked would change nothing, so optComm_Click is
        // called directly instead.
        if (f.optComm[0]->isChecked())
            optComm_Click(app, 0);
        else
            f.optComm[0]->setChecked(true);  // runs optComm_Click(0)
        f.ComboADRate->setEnabled(false);
        f.ComboADRate->hide();
        f.ComboADRate1->setEnabled(false);
        f.ComboADRate1->hide();
        st.ZFMode = 0;
        f.ComboCold->setEnabled(false);
        set_bold(f.Text2, true);
        app.set_status(kChooseLink);
        f.Text_ErrorTimeComm2->setText(QStringLiteral("10"));
        f.Text_InterTimeComm2->setText(QStringLiteral("100"));
        f.Text_WaitTimeComm2->setText(QStringLiteral("1000"));
    });
}

void StartRun_Click(App& app) {
    auto& f = app.f;
    const bool serial = app.serial_link_selected();
    // Every press of Start counts a new session, whether or not the start then succeeds.
    ++app.st.LinkSession;
    try {
        app.st.VersionCheckPending = true;
        f.cmdStop->setEnabled(true);
        set_focus(f.cmdStop);
        set_link_choice_enabled(app, false);
        f.ComPort->setEnabled(false);
        f.StartRun->setEnabled(false);
        set_bold(f.txtDevID, false);
        set_bold(f.txtPD_Tag, false);
        f.OpAqSingle->setEnabled(true);
        f.OpAqUnion->setEnabled(true);
        set_focus(f.OpAqSingle);
        if (serial)
            start_serial(app);
        else
            start_ethernet(app);
    } catch (const std::exception& e) {
        // Only an Error carries a number; any other std::exception is reported with number 0 and
        // its what() text.
        const Error* err = dynamic_cast<const Error*>(&e);
        const int number = err ? err->number() : 0;
        const QString description = QString::fromUtf8(e.what());
        // A serial failure also re-enables the port list; an Ethernet failure leaves it as it was.
        if (serial) {
            app.dialogs.MsgBox(CommErrMsg(number, description), MsgButtons::Ok, MsgIcon::Exclamation,
                               QStringLiteral("请注意串行口错误!"));
            set_link_choice_enabled(app, true);
            f.ComPort->setEnabled(true);
            f.StartRun->setEnabled(true);
            f.cmdStop->setEnabled(false);
            app.set_status(QStringLiteral("请确认设置正确后,重新开始"));
        } else {
            app.dialogs.MsgBox(SockErrMsg(number, description), MsgButtons::Ok, MsgIcon::Exclamation,
                               QStringLiteral("请注意Winsock错误!"));
            set_link_choice_enabled(app, true);
            f.StartRun->setEnabled(true);
            f.cmdStop->setEnabled(false);
            app.set_status(QStringLiteral("请排除错误原因后,重新开始"));
        }
    }
}

void optComm_Click(App& app, int index) {
    app.trap("optComm_Click(Form1)", [&] {
        auto& f = app.f;
        if (index == 0) {
            f.StartRun->setEnabled(true);
            f.ComPort->setVisible(true);
            f.ComPort->setEnabled(true);
            f.ComPort->setCurrentIndex(f.ComPort->count() > 0 ? 0 : -1);
            if (f.ComPort->count() == 0) f.ComPort->setEditText(QString());
            app.set_status(kChooseLink);
            f.bt_CheckRAM->setVisible(true);
            f.Cmd_TestZigbee->setVisible(true);
        } else {
            f.Cmd_TestZigbee->setVisible(false);
            f.bt_CheckRAM->setVisible(false);
            f.StartRun->setEnabled(true);
            f.ComPort->setVisible(false);
            f.ComPort->setEnabled(false);
            app.set_status(QStringLiteral("点击“开始”后，请选择设备IP"));
            f.txtDevID->clear();
            f.txtPD_Tag->clear();
        }
    });
}

void cmdGetSys_Click(App& app) {
    app.trap("cmdGetSys_Click(Form1)", [&] {
        auto& st = app.st;
        // push_cmd puts these ids above whatever is already queued, and the last one pushed,
        // OpReadAiAlarm, runs first. If the stack is full or held, the trap catches the throw, and
        // the ids pushed before it stay queued.
        if (app.serial_link_selected()) {
            using namespace sop;
            for (int16_t id : {OpPoll, OpReadAqType, OpReadMac, OpReadNetGate, OpReadPrjval, OpReadFull, OpReadZero,
                               OpReadLamps, OpReadClock, OpReadSysInfo, OpReadPdtag, OpReadAiAlarm})
                push_cmd(st, id);
        } else {
            using namespace nop;
            for (int16_t id : {OpReadPrjval, OpReadAqType, OpReadMac, OpReadNetGate, OpReadFull, OpReadZero, OpReadLamps,
                               OpReadClock, OpReadWeekday, OpReadInnerCal, OpReadSysInfo, OpReadPdtag, OpReadAiAlarm})
                push_cmd(st, id);
            // Only the network branch clears IdReadForWrite.
            st.IdReadForWrite = false;
        }
    });
}

void DisTimer_Timer(App& app) {
    app.trap("DisTimer_Timer(Form1)", [&] {
        // Reads the system clock, not app.time_of_day, on each DisTimer tick.
        app.f.NowDis->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日    HH:mm:ss")));
    });
}

}  // namespace mxa
