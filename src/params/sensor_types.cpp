/*
 * Lets the user set the sensor types of eight channels and writes them to the device.
 * ConvSensorType maps between list positions and device codes. A code read from the device that no
 * list entry shows is kept in UnshownSensorCode and written back in place of that channel's list
 * position. Command3_Click stores the chosen codes in SysInfo and queues the write; SetSensorType
 * or StoreSensortype sends them, and the reply branches update the lists, the status and the
 * executor.
 */
#include "params/sensor_types.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "core/serial_dispatch.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "wire/option_texts.h"

namespace mxa {

uint8_t ConvSensorType(bool toCode, uint8_t value) {
    // A position outside the table gives code 0, and an unknown code gives position 0, so the list
    // would show its first entry; sensor_code_shown is what tells those codes apart.
    if (toCode) return value < std::size(options::ChnlSensorCodes) ? options::ChnlSensorCodes[value] : 0;
    const long position = options::sensor_entry(value);
    return position < 0 ? 0 : static_cast<uint8_t>(position);
}

bool sensor_code_shown(uint8_t code) { return options::sensor_entry(code) >= 0; }

void opSingle_Click(App& app) {
    app.trap("opSingle_Click(Form1)", [&] {
        if (!app.f.opSingle->isChecked()) return;
        app.f.opUnion->setChecked(false);
        for (QComboBox* box : app.f.ChnlSensor) box->setEnabled(true);
    });
}

void opUnion_Click(App& app) {
    app.trap("opUnion_Click(Form1)", [&] {
        if (!app.f.opUnion->isChecked()) return;
        app.f.opSingle->setChecked(false);
        app.f.ChnlSensor[0]->setEnabled(true);
        for (size_t i = 1; i < app.f.ChnlSensor.size(); ++i) app.f.ChnlSensor[i]->setEnabled(false);
    });
}

uint8_t sensor_code_for_channel(App& app, size_t channel, int position) {
    const int kept = app.st.UnshownSensorCode[channel];
    // A kept code (any value 0 or above) takes precedence over the list position; -1 means the
    // channel's code is shown in its list.
    if (kept >= 0) return static_cast<uint8_t>(kept);
    return ConvSensorType(true, static_cast<uint8_t>(position));
}

void Command3_Click(App& app) {
    app.trap("Command3_Click(Form1)", [&] {
        auto& f = app.f;
        auto& types = app.st.SysInfo.SensorType;
        if (f.opUnion->isChecked() || f.opSingle->isChecked()) {
            if (f.opUnion->isChecked()) {
                // All eight take the type channel 0's list shows; a code kept for channel 0
                // alone is not spread over the others.
                const int pos = f.ChnlSensor[0]->currentIndex();
                if (pos >= 0) {
                    const uint8_t code = ConvSensorType(true, static_cast<uint8_t>(pos));
                    for (size_t i = 0; i < 8; ++i) types[i] = code;
                }
            } else {
                for (size_t i = 0; i < 8; ++i) {
                    const int pos = f.ChnlSensor[i]->currentIndex();
                    if (pos >= 0) types[i] = sensor_code_for_channel(app, i, pos);
                }
            }
            // Entries 8 to 10 are set to 12 in both modes.
            types[8] = types[9] = types[10] = 12;
            if (f.optComm[0]->isChecked() || f.optComm[1]->isChecked()) push_cmd(app.st, sop::OpWriteSensorType);
        }
        set_focus(f.opSingle);
    });
}

void SetSensorType(App& app) {
    app.trap("SetSensorType(Form1)", [&] {
        auto& st = app.st;
        // Frame of 18 bytes, also expected back: function code 0x05 at offset 2 and the SensorType
        // bytes from offset 3.
        st.SendLength = 18;
        st.ReplyLength = 18;
        st.ComBuf.assign(18, 0);
        st.ComBuf[2] = 0x05;
        std::copy(st.SysInfo.SensorType.begin(), st.SysInfo.SensorType.end(), st.ComBuf.begin() + 3);
        SendCommand(app);
    });
}

bool StoreSensortype(App& app) {
    return app.trap("StoreSensortype(Form1)", [&] {
        app.st.NetTxData.assign(app.st.SysInfo.SensorType.begin(), app.st.SysInfo.SensorType.end());
    });
}

void serial_sensor_type_reply(App& app, const wire::Bytes& frame) {
    require_reply_length(frame, 11);
    for (size_t d = 0; d < 8; ++d) {
        // The eight channel codes are read from offsets 3 to 10.
        const uint8_t code = frame[3 + d];
        app.st.SysInfo.SensorType[d] = code;
        set_list_index(app.f.ChnlSensor[d], ConvSensorType(false, code));
        // A shown code clears the kept value to -1; any other code is kept raw for the next write.
        app.st.UnshownSensorCode[d] = sensor_code_shown(code) ? -1 : code;
    }
    app.set_status(QStringLiteral("设置传感器类型成功"));
    resume_executor(app);
}

void net_sensor_type_reply(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("写传感器类型成功"));
    resume_executor(app);
    // The whole record is read back and shown. While a write of the record is still
    // queued the read goes in right after it: read before it, it would replace the edited
    // record with the device's old one, and the write would send that back.
    auto& st = app.st;
    // The queue is scanned from CmdTop down to entry 1; with no queued record write, the read is
    // simply pushed.
    for (int16_t k = st.CmdTop; k >= 1; --k) {
        if (st.CmdQueue[static_cast<size_t>(k)] == nop::OpWriteSysInfo) {
            insert_cmd(st, k, nop::OpReadSysInfo);
            return;
        }
    }
    push_cmd(st, nop::OpReadSysInfo);
}

void set_channel_enable_look(QPushButton* button, bool enabled) {
    // Enabled buttons get kColorOn and disabled ones the system button face; the text is never
    // bold.
    button->setText(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    set_back_color(button, enabled ? kColorOn : button_face());
    set_bold(button, false);
}

}  // namespace mxa
