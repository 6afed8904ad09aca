/*
 * Reads and writes the output types of the AO channels and sends the AQ-to-DQ mask, over the
 * serial or network link chosen in optComm. The click handlers fill app.st.AQChnlType from the
 * lists and queue an operation. When the executor reaches that operation, WriteAQType or
 * WriteAQToDQ encodes the stored state as it stands at that moment. Reply branches, keyed by
 * serial function code or by NetKey, take the payload at its expected length, set the status and
 * resume the executor; a type read also moves the codes into the lists. install_aq_types puts all
 * builders and branches into App's tables.
 */
#include "params/aq_types.h"

#include <QComboBox>
#include <QRadioButton>

#include "core/app.h"
#include "core/link_choice.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/settings_io.h"
#include "platform/controls.h"
#include "wire/device_settings.h"

namespace mxa {

namespace {

// Serial function codes of the type write and read, then of the mask write and read; each one also
// keys its reply branch below.
constexpr uint8_t kFcWriteAqType = 0x26;
constexpr uint8_t kFcReadAqType = 0x27;
constexpr uint8_t kFcWriteAqToDq = 0x29;
constexpr uint8_t kFcReadAqToDq = 0x2A;
// Expected frame lengths, passed both to the request and to the payload extraction of its reply.
constexpr size_t kTypeFrameLength = 15;
constexpr size_t kMaskFrameLength = 8;

// Network reply branch for a write whose reply has nothing to show: it only lets the executor go
// on.
void ended_wait(App& app, const wire::Bytes&) { resume_executor(app); }

}  // namespace

void bt_ReadAQType_Click(App& app) {
    app.trap("bt_ReadAQType_Click(Form1)", [&] { push_for_link(app, sop::OpReadAqType, nop::OpReadAqType); });
}

void bt_WriteAQType_Click(App& app) {
    app.trap("bt_WriteAQType_Click(Form1)", [&] {
        auto& f = app.f;
        const bool unified = f.OpAqUnion->isChecked();
        // With neither mode radio checked, nothing is stored and nothing is queued.
        if (!unified && !f.OpAqSingle->isChecked()) return;
        auto& types = app.st.AQChnlType;
        // Clearing first means a channel whose list has no selection (index -1) is stored as type
        // 0.
        types.fill(0);
        if (!unified) {
            for (size_t i = 0; i < types.size(); ++i)
                if (f.ComboType2[i]->currentIndex() >= 0) types[i] = static_cast<uint8_t>(f.ComboType2[i]->currentIndex());
        } else if (f.ComboType2[0]->currentIndex() >= 0) {
            // Unified mode copies list 0's index into every channel, and the other lists are
            // ignored.
            types.fill(static_cast<uint8_t>(f.ComboType2[0]->currentIndex()));
        }
        set_focus(f.OpAqSingle);
        // Both of the first two lists need a selection, even in unified mode; otherwise the stored
        // types have already changed but no write is queued.
        if (f.ComboType2[0]->currentIndex() < 0 || f.ComboType2[1]->currentIndex() < 0) return;
        push_for_link(app, sop::OpWriteAqType, nop::OpWriteAqType);
    });
}

void OpAqSingle_Click(App& app) {
    app.trap("OpAqSingle_Click(Form1)", [&] {
        if (!app.f.OpAqSingle->isChecked()) return;
        // Every list becomes editable because per-channel mode reads each one.
        for (QComboBox* list : app.f.ComboType2) list->setEnabled(true);
    });
}

void OpAqUnion_Click(App& app) {
    app.trap("OpAqUnion_Click(Form1)", [&] {
        if (!app.f.OpAqUnion->isChecked()) return;
        // Only list 0 stays usable, since it is the only list unified mode reads.
        for (size_t i = 0; i < app.f.ComboType2.size(); ++i) app.f.ComboType2[i]->setEnabled(i == 0);
    });
}

void WriteAQType(App& app) {
    app.trap("WriteAQType(Form1)", [&] {
        // Reads app.st.AQChnlType when the executor runs this builder, not when the button was
        // clicked; with no link option checked, nothing is sent.
        const wire::Bytes block = wire::encode_aq_type_block(app.st.AQChnlType);
        if (app.f.optComm[0]->isChecked())
            send_serial_request(app, kFcWriteAqType, block, kTypeFrameLength);
        else if (app.f.optComm[1]->isChecked())
            send_net_write(app, block);
    });
}

void WriteAQToDQ(App& app) {
    app.trap("WriteAQToDQ(Form1)", [&] {
        const wire::Bytes mask{wire::aq_to_dq_mask(app.st.AQToDQSel)};
        if (app.f.optComm[0]->isChecked())
            send_serial_request(app, kFcWriteAqToDq, mask, kMaskFrameLength);
        else if (app.f.optComm[1]->isChecked())
            send_net_write(app, mask);
    });
}

void DistributeAQType(App& app, wire::ByteView payload) {
    app.trap("DistributeAQType(Form1)", [&] {
        const wire::AqTypeBlock types = wire::decode_aq_type_block(payload);
        // aq_type_position turns each code into its list position before that position is
        // selected.
        for (size_t i = 0; i < types.size(); ++i) set_list_index(app.f.ComboType2[i], wire::aq_type_position(types[i]));
    });
}

void install_aq_types(App& app) {
    // Lets other code start the type read through App's hooks.
    app.hooks.bt_ReadAQType_Click = [&app] { bt_ReadAQType_Click(app); };
    app.serial_builders[sop::OpWriteAqType] = WriteAQType;
    app.serial_builders[sop::OpWriteAqToDq] = WriteAQToDQ;
    app.net_builders[nop::OpWriteAqType] = [](App& a) {
        WriteAQType(a);
        return true;
    };
    app.net_builders[nop::OpWriteAqToDq] = [](App& a) {
        WriteAQToDQ(a);
        return true;
    };
    app.serial_branches[kFcWriteAqType] = [](App& a, const wire::Bytes& frame) {
        serial_reply_payload(frame, kTypeFrameLength);
        a.set_status(QStringLiteral("写AQ通道类型成功"));
        // The executor is resumed before the read-back of the written types is queued.
        resume_executor(a);
        // The written types are read back.
        bt_ReadAQType_Click(a);
    };
    app.serial_branches[kFcReadAqType] = [](App& a, const wire::Bytes& frame) {
        const wire::ByteView block = serial_reply_payload(frame, kTypeFrameLength);
        resume_executor(a);
        a.set_status(QStringLiteral("读AQ通道类型成功"));
        DistributeAQType(a, block);
    };
    // Both mask codes share one branch: it takes the payload, shows nothing and resumes the
    // executor.
    for (uint8_t fc : {kFcWriteAqToDq, kFcReadAqToDq})
        app.serial_branches[fc] = [](App& a, const wire::Bytes& frame) {
            serial_reply_payload(frame, kMaskFrameLength);
            resume_executor(a);
        };
    app.net_branches[NetKey{false, 10003, 17}] = [](App& a, const wire::Bytes& datagram) {
        const wire::ByteView block = net_reply_payload(datagram, wire::kAqTypeBlockLength);
        a.set_status(QStringLiteral("读AQ通道类型成功"));
        DistributeAQType(a, block);
    };
    app.net_branches[NetKey{true, 10003, 20}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写AQ通道类型成功"));
        resume_executor(a);
    };
    // The mask read: nothing of it is shown.
    app.net_branches[NetKey{false, 10003, 19}] = [](App& a, const wire::Bytes& datagram) {
        net_reply_payload(datagram, wire::kAqToDqLength);
        resume_executor(a);
    };
    // The reply to the mask write only ends the wait.
    app.net_branches[NetKey{true, 10003, 21}] = ended_wait;
}

}  // namespace mxa
