#include "core/device_selection.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/connection.h"
#include "core/discovery.h"
#include "core/error_texts.h"
#include "core/operation_ids.h"
#include "core/window_reset.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace mxa {

void cmbDevice_Click(App& app, int index) {
    app.trap("CmbDevice_Click(Form1)", [&] {
        auto& f = app.f;
        auto& st = app.st;
        ResetDeviceView(app, ResetForm::Select);
        // The pause after a network upgrade start belongs to the device left: its end would
        // cut short the wait of a read of the new one. The device check it held runs again.
        if (app.t.Sleep_Timer.isEnabled()) {
            app.t.Sleep_Timer.setEnabled(false);
            app.t.timCheckDevice.setEnabled(true);
        }
        app.set_status(QStringLiteral("正在读取信息"));
        const QStringList parts = f.cmbDevice->itemText(index).split(QLatin1Char('.'));
        if (parts.size() != 4 || !st.DeviceList || index < 0 || index >= static_cast<int>(st.DeviceList->size()))
            throw Error::subscript();
        for (size_t k = 0; k < 4; ++k) f.txtIp[k]->setText(parts[static_cast<qsizetype>(k)]);
        set_bold(f.txtDevID, false);
        const AppState::DeviceRecord& device = (*st.DeviceList)[static_cast<size_t>(index)];
        f.txtPD_Tag->setText(app.cp.decode(device.PD_Tag));

        // The tool sends from, and listens on, the port number the device announced.
        app.wsckR_W.close();
        st.DeviceSelected = false;
        try {
            app.wsckR_W.bind(device.UdpPort, true);
        } catch (const Error& e) {
            app.dialogs.MsgBox(SockErrMsg(e.number(), QString::fromStdString(e.description())), MsgButtons::Ok,
                               MsgIcon::Exclamation, QStringLiteral("请注意Winsock错误!"));
            throw;
        }
        app.wsckR_W.setRemote(QHostAddress(dotted_address(device.IP)), device.UdpPort);
        st.SelectedIP = device.IP;
        st.SelectedPort = device.UdpPort;
        st.DeviceSelected = true;

        st.IdReadForWrite = false;
        fill_aq_type_lists(app);
        // From the top: Zigbee, internal calibration, DeviceID/PD_Tag, system information,
        // zero points, weekday, clock, lamps, full-scale points, gateway, MAC, AQ types,
        // an id this link lacks, engineering calibration, AI alarms; the poll at the bottom.
        using namespace nop;
        st.UpgradeHoldsStack = false;  // a new device ends any upgrade
        replace_cmds(st, {OpPoll, OpReadAiAlarm, OpReadPrjval, 15, OpReadAqType, OpReadMac, OpReadNetGate, OpReadFull,
                          OpReadLamps, OpReadClock, OpReadWeekday, OpReadZero, OpReadSysInfo, OpReadPdtag,
                          OpReadInnerCal, OpReadZigbee});
        // The pace of the new device's reads: 300 ms, whatever the stop-and-clear (7000 ms)
        // or an upgrade (10 ms) left.
        app.t.Timer1.setInterval(300);
        app.t.Timer1.setEnabled(true);
    });
}

}  // namespace mxa
