/*
 * Builds the parameter write from the window: the boxes are checked and converted, their values
 * are copied into the SysInfo record, and the command stack is replaced by the write sequence for
 * the chosen link. cmdSetPara_Click runs its steps in a fixed order (serial number, sensor types,
 * engineering values, AQ calibration, empty boxes, conversion), and each failing check shows its
 * message and queues nothing. cmdSetPara_Vk skips the value checks and queues a longer sequence.
 * The firmware word chooses between the extended sequence with one system-info write and the plain
 * one that adds the AQ type, alarm, sensor type and gateway steps. cmdChnlEnable_Click toggles a
 * channel flag and restores it when nothing was queued.
 */
#include "params/set_parameters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/aq_types.h"
#include "params/gateway.h"
#include "params/mac_address.h"
#include "params/parameter_edit.h"
#include "params/sensor_types.h"
#include "params/serial_number.h"
#include "platform/dialogs.h"
#include "wire/number_text.h"
#include "wire/sysinfo_write.h"

namespace mxa {

namespace {

// A box counts as filled when it holds any text at all, blanks included.
bool filled(const QLineEdit* box) { return !box->text().isEmpty(); }

// True when every box of the array holds text; an empty array gives true.
template <class Array>
bool all_filled(const Array& boxes) {
    for (const QLineEdit* b : boxes)
        if (!filled(b)) return false;
    return true;
}

// The engineering values must be numbers within 16 bits before anything is queued.
bool engineering_values_ok(App& app) {
    // Each value is rounded half to even before the range test, so 32767.5 rounds to 32768 and is
    // refused, while 32766.5 rounds to 32766 and passes; the first bad box shows its message and
    // ends the check.
    for (const QLineEdit* box : app.f.prjTxt) {
        const auto v = parse_number(box->text().toStdString());
        if (!v) {
            app.dialogs.MsgBox(QStringLiteral("工程校准值错误！"), MsgButtons::Ok, MsgIcon::Exclamation,
                               QStringLiteral("提示"));
            return false;
        }
        const double r = round_half_even(*v);
        if (r < -32768 || r > 32767) {
            app.dialogs.MsgBox(QStringLiteral("工程校准值超出范围!"), MsgButtons::Ok, MsgIcon::Exclamation,
                               QStringLiteral("提示"));
            return false;
        }
    }
    return true;
}

// A list with no selection (position -1) leaves the record's code as the device gave it.
void take_sensor_types(App& app) {
    for (size_t i = 0; i < 8; ++i) {
        const int pos = app.f.ChnlSensor[i]->currentIndex();
        if (pos >= 0) app.st.SysInfo.SensorType[i] = sensor_code_for_channel(app, i, pos);
    }
}

// Each box is read after trimming and only its low 16 bits are kept as a signed value, so 40000 is
// stored as -25536; no message is shown for any value.
void take_aq_calibration(App& app) {
    for (size_t i = 0; i < 8; ++i)
        app.st.SysInfo.AQPrjVal[i] =
            static_cast<int16_t>(read_lenient(app.f.txt_AQjust[i]->text().trimmed().toStdString()) & 0xFFFF);
}

// The record from the window; a field that does not convert is named and nothing is queued.
bool copy_window(App& app) {
    // A result from ChangeParameter is the name of a field that did not convert; it is put before
    // the message and the write is abandoned.
    if (const auto field = ChangeParameter(app)) {
        app.dialogs.MsgBox(*field + QStringLiteral("数据错误，不能写入！请核查后再操作"), MsgButtons::Ok,
                           MsgIcon::Exclamation, app.title);
        return false;
    }
    return true;
}

}  // namespace

// lblNUM is set before DeviceID because DeviceID is built from lblNUM's new text.
void refresh_serial_number(App& app) {
    auto& f = app.f;
    const QDate d = f.datePicker->date();
    const uint8_t type = app.st.SysInfo.DeviceType;
    f.lblNUM->setText(compose_serial_number(type, d.year(), d.month(), d.day(), f.txtSeries->text()));
    f.txtDevID->setText(compose_device_id(type, f.lblNUM->text()));
}

// Tests only that boxes are non-empty, not what they hold; of the lists only ComboCold is looked
// at, and the first empty box gives false.
bool CheckParam(App& app) {
    auto& f = app.f;
    if (!filled(f.txtSeries) || !filled(f.txtModuleAddr) || !filled(f.uPortTxt) || !filled(f.cpuTxt)) return false;
    if (!filled(f.txtDIPrevent) || !filled(f.txtTempComp) || f.ComboCold->currentText().isEmpty() ||
        !filled(f.ScanCtrl) || !filled(f.ScanInterval) || !filled(f.txtSubErr))
        return false;
    if (!filled(f.txtSubcommIntv) || !filled(f.txt_RSDataTime[0]) || !filled(f.txtSubWaitTime) ||
        !filled(f.Text_ErrorTimeComm2) || !filled(f.Text_InterTimeComm2))
        return false;
    if (!filled(f.txt_RSDataTime[1]) || !filled(f.Text_WaitTimeComm2)) return false;
    if (!all_filled(f.prjTxt)) return false;
    for (size_t i = 0; i < 8; ++i)
        if (!filled(f.txt_AQjust[i]) || !filled(f.txt_AIUp[i]) || !filled(f.txt_AIDown[i])) return false;
    return all_filled(f.txt_MAC) && all_filled(f.txtIp);
}

// Sensor types and AQ calibration are copied into the record before CheckParam, so they stay in
// the record even when the write is refused later. queued is set only at the end of the body, so
// any early return leaves it false, as does a window with neither link option checked.
bool cmdSetPara_Click(App& app) {
    bool queued = false;
    app.trap("cmdSetPara_Click(Form1)", [&] {
        auto& st = app.st;
        refresh_serial_number(app);
        take_sensor_types(app);
        if (!engineering_values_ok(app)) return;
        take_aq_calibration(app);
        if (!CheckParam(app)) {
            app.dialogs.MsgBox(QStringLiteral("部分参数为空，不能写入！请核查后再操作"), MsgButtons::Ok, MsgIcon::None,
                               app.title);
            return;
        }
        if (!copy_window(app)) return;
        const bool serial = app.f.optComm[0]->isChecked();
        const bool network = app.f.optComm[1]->isChecked();
        // One rule chooses the sequence and the block the executor sends: the extended
        // sequence's single write always goes out as the extended block.
        if (wire::extended_sysinfo_form(static_cast<uint16_t>(firmware_word(st)))) {
            bt_MAC_Click(app);
            if (serial) replace_cmds(st, {sop::OpPoll, sop::OpWriteSysInfo});
            if (network) replace_cmds(st, {nop::OpPoll, nop::OpWriteSysInfo});
        } else {
            if (serial) {
                replace_cmds(st, {sop::OpPoll, sop::OpReadPdtag, sop::OpWriteSysInfo});
                bt_WriteAQType_Click(app);
                push_cmd(st, sop::OpWriteAiAlarm);
            } else if (network) {
                replace_cmds(st, {nop::OpPoll, nop::OpReadPdtag, nop::OpWriteSysInfo});
                bt_WriteAQType_Click(app);
                push_cmd(st, nop::OpWriteAiAlarm);
                st.IdReadForWrite = true;
            }
            // These run after the stack has been replaced, so the replacement cannot wipe what
            // they queue; they run for either link.
            Command3_Click(app);
            bt_NetGate_Click(app);
        }
        app.set_status(QStringLiteral("正在设置系统信息，请稍候"));
        queued = serial || network;
    });
    return queued;
}

// Only the window-to-record conversion can stop this variant: no empty-box, engineering-value or
// sensor-type step runs. The network sequence reads the PD tag before the system-info write and
// again after the tag write.
bool cmdSetPara_Vk(App& app) {
    bool queued = false;
    app.trap("cmdSetPara_Vk(Form1)", [&] {
        auto& st = app.st;
        refresh_serial_number(app);
        if (!copy_window(app)) return;
        const bool serial = app.f.optComm[0]->isChecked();
        const bool network = app.f.optComm[1]->isChecked();
        if (serial) {
            replace_cmds(st, {sop::OpPoll, sop::OpWriteFull, sop::OpWriteZero, sop::OpWriteSysInfo, sop::OpReadPdtag,
                              sop::OpWritePdtag});
            bt_WriteAQType_Click(app);
            push_cmd(st, sop::OpWriteAiAlarm);
        } else if (network) {
            replace_cmds(st, {nop::OpPoll, nop::OpWriteFull, nop::OpWriteZero, nop::OpReadPdtag, nop::OpWriteSysInfo,
                              nop::OpWritePdtag, nop::OpReadPdtag});
            bt_WriteAQType_Click(app);
            push_cmd(st, nop::OpWriteAiAlarm);
            st.IdReadForWrite = true;
        }
        // Unlike cmdSetPara_Click, the sensor-type command and the MAC step run for either link
        // and for either firmware form.
        Command3_Click(app);
        bt_MAC_Click(app);
        app.set_status(QStringLiteral("正在设置系统信息，请稍候"));
        queued = serial || network;
    });
    return queued;
}

// index must be a valid channel position; it is used as it is in both arrays.
void cmdChnlEnable_Click(App& app, int index) {
    app.trap("cmdChnlEnable_Click(Form1)", [&] {
        const size_t i = static_cast<size_t>(index);
        auto& flag = app.st.SysInfo.ChnlEnable[i];
        QPushButton* button = app.f.cmdChnlEnable[i];
        const uint8_t old = flag;
        // Only flags 0 and 1 are toggled; any other value is left as it is and the parameters are
        // still written with it.
        const bool toggled = flag == 0 || flag == 1;
        if (toggled) {
            flag = flag == 1 ? 0 : 1;
            set_channel_enable_look(button, flag == 1);
        }
        // The rollback happens only when cmdSetPara_Click queued nothing, for example after a
        // refused check or with neither link option checked.
        if (!cmdSetPara_Click(app) && toggled) {
            // Not written: the button and the record keep showing what the device has.
            app.st.SysInfo.ChnlEnable[i] = old;
            set_channel_enable_look(button, old == 1);
        }
    });
}

}  // namespace mxa
