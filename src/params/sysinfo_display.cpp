/*
 * Fills the parameter window from the SysInfo record. ShowSysInfo resets the control state, writes
 * each field to its box or list, corrects out-of-range date and time fields in the record itself,
 * rebuilds the serial number and DeviceID, and finally runs the version check. The check runs only
 * when both the pending flag and the limits loaded by InitVersionLimits are set, and it clears the
 * pending flag, so one pending request gives at most one message. Version texts are built from the
 * hex digits of their bytes.
 */
#include "params/sysinfo_display.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "core/app.h"
#include "params/ctrl_state.h"
#include "params/port_settings.h"
#include "params/sensor_types.h"
#include "params/serial_number.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace mxa {

namespace {

// Two uppercase hex digits, zero-padded: 0x0a gives "0A".
QString hex2(uint8_t b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// Selects an option button and runs its click handler, also when it was selected.
void select_option(QRadioButton* button, const std::function<void()>& click) {
    // setChecked on a button that is already checked changes nothing and emits no toggled signal,
    // so the handler is called directly in that case.
    if (button->isChecked())
        click();
    else
        button->setChecked(true);  // the toggled event runs the handler
}

// Out-of-range parts are corrected in the record, not only on screen. The year is two bytes, low
// byte first: {0xE8, 0x07} gives 2024, while 0 or anything above 3000 becomes 1900; a month of 0
// or 13 becomes 1 and an hour of 24 becomes 0.
void show_production_date(App& app) {
    auto& f = app.f;
    auto& rec = app.st.SysInfo;
    int year = rec.ProdYear[0] | (rec.ProdYear[1] << 8);
    if (year < 1 || year > 3000) {
        year = 1900;
        rec.ProdYear = {static_cast<uint8_t>(year & 0xFF), static_cast<uint8_t>(year >> 8)};
    }
    auto& t = rec.ProdTime;
    if (t[0] < 1 || t[0] > 12) t[0] = 1;
    if (t[1] < 1 || t[1] > 31) t[1] = 1;
    if (t[2] > 23) t[2] = 0;
    if (t[3] > 59) t[3] = 0;
    if (t[4] > 59) t[4] = 0;
    // A day the month does not have (31 April) shows as the month's last day.
    const QDate date(year, t[0], std::min<int>(t[1], QDate(year, t[0], 1).daysInMonth()));
    // A date outside the picker's range throws instead of being clamped, after the record fields
    // have already been corrected.
    if (!date.isValid() || date < f.datePicker->minimumDate() || date > f.datePicker->maximumDate())
        throw Error::invalid_property();
    f.datePicker->setDate(date);
    f.timePicker->setTime(QTime(t[2], t[3], t[4]));
}

// Only types 6 and 12 are checked. The limit pair depends on the type and on whether InnerVersion
// is at least 0x2000: type 12 uses pairs 0 and 1, type 6 pairs 2 and 3, so type 6 with 0x1F05 uses
// pair 3. Each pair is read as maximum, then minimum.
void check_version(App& app) {
    auto& st = app.st;
    // The flag is cleared before the type test, so a type without limits also uses up the pending
    // check.
    if (!st.VersionCheckPending || !st.VersionLimitsLoaded) return;
    st.VersionCheckPending = false;
    const uint8_t type = st.SysInfo.DeviceType;
    if (type != 6 && type != 12) return;
    const uint32_t v = st.SysInfo.InnerVersion;
    const size_t pair = (type == 12 ? 0 : 2) + (v >= 0x2000 ? 0 : 1);
    const auto [maximum, minimum] = st.VersionLimits[pair];
    if (static_cast<int64_t>(v) > maximum)
        app.dialogs.MsgBox(QStringLiteral("设备版本过高，请更新调试程序或配置文件"), MsgButtons::Ok, MsgIcon::None, app.title);
    else if (static_cast<int64_t>(v) < minimum)
        app.dialogs.MsgBox(QStringLiteral("设备版本太低，请检查是否需要升级下位机"), MsgButtons::Ok, MsgIcon::None, app.title);
}

}  // namespace

// Example: 0x1A0B gives "1.A0B", the high byte's first digit, a point, its second digit, then the
// low byte's two digits.
QString inner_version_text(uint16_t v) {
    const QString h = hex2(static_cast<uint8_t>(v >> 8));
    return h.left(1) + QLatin1Char('.') + h.mid(1) + hex2(static_cast<uint8_t>(v & 0xFF));
}

// The byte's two hex digits with a point between them: 0x0F gives "0.F".
QString version_text(uint8_t v) {
    const QString h = hex2(v);
    return h.left(1) + QLatin1Char('.') + h.mid(1);
}

// Every pair becomes maximum 32767 and minimum 0, so only an InnerVersion above 0x7FFF draws a
// message (too high) and none is ever too low; the result is always true.
bool InitVersionLimits(App& app) {
    for (auto& pair : app.st.VersionLimits) pair = {32767, 0};
    app.st.VersionLimitsLoaded = true;
    return true;
}

void ShowSysInfo(App& app) {
    app.trap("ShowSysInfo(Form1)", [&] {
        auto& f = app.f;
        auto& st = app.st;
        const SysInfoRec& rec = st.SysInfo;
        InitCtrlState(app);
        f.txtSeries->setText(QString::number(rec.Series));
        f.txtModuleAddr->setText(QString::number(rec.ModuleAddr));
        for (size_t i = 0; i < 4; ++i) f.txtIp[i]->setText(QString::number(rec.IP[i]));
        select_option(f.opSingle, [&] { opSingle_Click(app); });
        f.cmdPause->setText(QStringLiteral("暂停"));
        for (size_t i = 0; i < 8; ++i) {
            // UnshownSensorCode is -1 for a code the list can show.
            set_list_index(f.ChnlSensor[i], ConvSensorType(false, rec.SensorType[i]));
            // A code the list cannot show is kept, so a later write sends it back.
            st.UnshownSensorCode[i] = sensor_code_shown(rec.SensorType[i]) ? -1 : rec.SensorType[i];
        }
        // DIPrevent is two bytes, low byte first: {0x10, 0x27} shows 10000.
        f.txtDIPrevent->setText(QString::number(rec.DIPrevent[0] | (rec.DIPrevent[1] << 8)));
        f.txtTempComp->setText(QString::number(rec.TempComp));
        // Position 1 only when both bits 0x04 and 0x40 are set: 0x44 or 0xC4 gives 1, 0x40 alone
        // gives 0.
        set_list_index(f.ComboCold, (rec.ColdFlags & 0x44) == 0x44 ? 1 : 0);
        for (size_t p = 0; p < 2; ++p) {
            const PortPositions pos = split_port_cfg(rec.ComCfg[p][0], rec.ComCfg[p][1]);
            set_list_index(f.Combo6[p], pos.parity);
            set_list_index(f.Combo7[p], pos.data_bits);
            set_list_index(f.Combo8[p], pos.stop_bits);
            set_list_index(f.Combo9[p], pos.baud);  // proposes a packet interval; the record's follows below
            set_list_index(f.Combo10[p], pos.protocol);
        }
        f.ScanCtrl->setText(QString::number(rec.ScanCtrl));
        f.ScanInterval->setText(QString::number(rec.ScanInterval));
        f.lblVersion->setText(version_text(rec.Version));
        show_production_date(app);
        for (size_t p = 0; p < 2; ++p)
            set_list_index(f.ComboMS[p], rec.MasterSlave[p] <= 1 ? rec.MasterSlave[p] : -1);
        for (size_t i = 0; i < 8; ++i) set_channel_enable_look(f.cmdChnlEnable[i], rec.ChnlEnable[i] == 1);
        // The year comes from the picker, which may show the corrected 1900, but month and day
        // come from the record; a stored 31 April therefore gives "0431" in the number while the
        // picker shows 30 April.
        const QDate shown = f.datePicker->date();
        f.lblNUM->setText(compose_serial_number(rec.DeviceType, shown.year(), st.SysInfo.ProdTime[0],
                                                st.SysInfo.ProdTime[1], f.txtSeries->text()));
        f.txtDevID->clear();
        f.txtDevID->setText(compose_device_id(rec.DeviceType, f.lblNUM->text()));
        for (size_t i = 0; i < 8; ++i) f.txt_AQjust[i]->setText(QString::number(rec.AQPrjVal[i]));
        f.uPortTxt->setText(QString::number(rec.UdpPort));
        f.cpuTxt->setText(QString::number(rec.CpuType));
        f.txtSubcommIntv->setText(QString::number(rec.SubcommIntv));
        f.txtSubWaitTime->setText(QString::number(rec.SubWaitTime));
        f.txtSubErr->setText(QString::number(rec.SubErr));
        f.txtInnerVersion->setText(inner_version_text(rec.InnerVersion));
        for (size_t p = 0; p < 2; ++p) f.txt_RSDataTime[p]->setText(QString::number(rec.RSDataTime[p]));
        // The run button is lit only when RunState is exactly 1.
        set_back_color(f.bt_RunStop, rec.RunState == 1 ? kColorOn : button_face());
        f.ophandornot[0]->setChecked(false);
        f.ophandornot[1]->setChecked(true);  // automatic MAC
        // The check comes last, so any message opens over a window that already shows the new
        // record.
        check_version(app);
    });
}

}  // namespace mxa
