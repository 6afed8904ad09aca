/*
 * Keeps the devices heard on the announcement socket in step with cmbDevice. Each datagram that
 * parses either refreshes the entry with the same address or adds a new entry together with a
 * cmbDevice item. The check timer drops entries not heard for more than 10 s. List entry i and
 * cmbDevice item i stand for the same device, so every add and removal touches both. The list
 * starts as one empty entry, and returns to it when its last device is lost; the first
 * announcement overwrites that entry while cmbDevice is empty.
 */
#include "core/discovery.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdlib>

#include "core/app.h"
#include "core/window_reset.h"
#include "platform/controls.h"
#include "wire/net_frame.h"

namespace mxa {

namespace {

// Seconds since midnight, 0..86399; 13:45:07 gives 46800 + 2700 + 7 = 49507.
int seconds_of_day(const QTime& t) { return t.hour() * 3600 + t.minute() * 60 + t.second(); }

std::vector<AppState::DeviceRecord> one_empty_entry() { return {AppState::DeviceRecord{}}; }

}  // namespace

QString dotted_address(const std::array<uint8_t, 4>& ip) {
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

void start_discovery(App& app) {
    // Only listens: nothing is ever sent on this socket.
    app.wsckDeviceQuery.bind(kAnnouncementPort, false);
    app.st.DeviceList = one_empty_entry();
}

void wsckDeviceQuery_DataArrival(App& app, const wire::Bytes& datagram) {
    app.trap("wsckdevicequery_DataArrival(Form1)", [&] {
        const auto announcement = wire::parse_announcement(datagram);
        // A datagram that is not a well-formed announcement is dropped with no change to the list
        // or the status line.
        if (!announcement) return;
        if (!app.st.DeviceList) app.st.DeviceList = one_empty_entry();
        auto& list = *app.st.DeviceList;
        const int now = seconds_of_day(app.time_of_day());
        auto* box = app.f.cmbDevice;
        auto known = std::find_if(list.begin(), list.end(),
                                  [&](const AppState::DeviceRecord& r) { return r.IP == announcement->ip; });
        // Matched by address only, so a device that announces again refreshes its time and may
        // move to another port.
        if (known != list.end()) {
            // DeviceID and PD_Tag are kept as first heard.
            known->LastSeen = now;
            known->UdpPort = announcement->port;
        } else {
            AppState::DeviceRecord r;
            r.IP = announcement->ip;
            r.DeviceID = announcement->device_id;
            r.PD_Tag = announcement->pd_tag;
            r.UdpPort = announcement->port;
            r.LastSeen = now;
            // While cmbDevice is empty the list holds only the empty start entry, and the first
            // device takes its place so that entry 0 matches item 0.
            if (box->count() == 0)
                list.front() = r;
            else
                list.push_back(r);
            box->addItem(dotted_address(r.IP));
            app.set_status(QStringLiteral("有新设备上线"));
        }
        // Restarts the check after the loss of the last device stopped it.
        if (!app.t.timCheckDevice.isEnabled()) app.t.timCheckDevice.setEnabled(true);
        if (box->isHidden()) {
            box->show();
            app.set_status(QStringLiteral("当前有设备在线,请选择设备IP"));
            set_focus(box);
        }
    });
}

void timCheckDevice_Timer(App& app) {
    app.trap("timCheckDevice_Timer(Form1)", [&] {
        if (!app.st.DeviceList) throw Error::subscript();
        auto& list = *app.st.DeviceList;
        auto& f = app.f;
        const int now = seconds_of_day(app.time_of_day());
        const int last = static_cast<int>(list.size()) - 1;
        for (int i = 0; i <= last && i < static_cast<int>(list.size()); ++i) {
            // Age in seconds of day: an entry heard at 49500 and checked at 49511 is 11 s old and
            // is dropped; checked at 49510 it stays.
            const int age = std::abs(now - list[static_cast<size_t>(i)].LastSeen);
            if (age <= 10) continue;
            // The only entry has aged out: the list returns to its empty start entry, the address
            // boxes and cmbDevice are emptied, and the check stays off until the next
            // announcement.
            if (list.size() == 1) {
                list = one_empty_entry();
                for (QLineEdit* ip : f.txtIp) ip->clear();
                if (f.cmbDevice->count() == 0) throw Error::invalid_call();
                f.cmbDevice->removeItem(0);
                app.t.timCheckDevice.setEnabled(false);
                f.cmbDevice->hide();
                app.set_status(QStringLiteral("当前无在线设备,请检查设备状态"));
                ResetDeviceView(app, ResetForm::LastDeviceLost);
                return;
            }
            list.erase(list.begin() + i);
            if (i >= f.cmbDevice->count()) throw Error::invalid_call();
            const QStringList parts = f.cmbDevice->itemText(i).split(QLatin1Char('.'));
            // The lost device is the one shown when its four address fields equal the four address
            // boxes, compared as text.
            bool current = parts.size() == 4;
            for (int k = 0; current && k < 4; ++k) current = parts[k] == f.txtIp[static_cast<size_t>(k)]->text();
            if (current) {
                app.set_status(QStringLiteral("当前设备下线"));
                ResetDeviceView(app, ResetForm::DeviceLost);
            } else {
                app.set_status(QStringLiteral("有设备下线"));
            }
            f.cmbDevice->removeItem(i);
            // The entry that moved into place i is looked at by the next tick.
        }
    });
}

void stop_network(App& app) {
    app.wsckDeviceQuery.close();
    app.wsckR_W.close();
    app.st.DeviceSelected = false;
    // The list is replaced rather than emptied, so the next announcement finds the start entry
    // again.
    app.st.DeviceList = one_empty_entry();
}

}  // namespace mxa
