/*
 * Reads and writes the device ID and the PD_Tag. On the serial link, the write frame is built
 * straight from the two boxes. On the network link, the identity must be placed inside a whole
 * device description record. net_devdescrip_read_reply keeps a record that was read for a write,
 * together with its sequence number, IP and port. StorePDTag accepts that record only when it
 * answers the last read request to the same device, then puts the edited record into NetTxData.
 * PD_Tag text goes through the code page app.cp in both directions, while the device ID is cut to
 * single bytes.
 */
#include "params/identity.h"

#include <QLineEdit>

#include "core/app.h"
#include "core/builder_box.h"
#include "core/executor.h"
#include "core/net_dispatch.h"
#include "core/operation_ids.h"
#include "params/settings_io.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "wire/net_frame.h"

namespace mxa {

namespace {

constexpr uint8_t kFcReadPdtag = 0x15;
constexpr uint8_t kFcWritePdtag = 0x16;
// Length of the serial PD_Tag frame, used for the request and for both replies.
constexpr size_t kPdtagFrameLength = 71;
constexpr int32_t kNetObjDevDescrip = 10010;

// The identity block from the two boxes, as the builders read them when the executor
// sends. A PD_Tag that needs more than its 32 bytes throws; one with a character the
// code page cannot hold is refused with a message and gives nothing.
std::optional<wire::Bytes> identity_from_window(App& app) {
    // The tag is encoded first, so when it is refused the device ID is never converted.
    const auto tag = pd_tag_for_write(app, app.f.txtPD_Tag->text());
    if (!tag) return std::nullopt;
    return wire::encode_identity_block(device_id_bytes(app.f.txtDevID->text()), *tag);
}

}  // namespace

std::optional<wire::Bytes> pd_tag_for_write(App& app, const QString& text) {
    PdTagBytes tag = encode_pd_tag(app.cp, text);
    // A tag that overflows its field is raised as a subscript error instead of being cut.
    if (tag.problem == PdTagBytes::Problem::TooLong) throw Error::subscript();
    if (tag.problem == PdTagBytes::Problem::NotInCodePage) {
        // Never written as "?": the device would keep a tag nobody typed.
        builder_box(app, QStringLiteral("PD_Tag中含有无法转换的字符，不能写入！"), MsgButtons::Ok, MsgIcon::Exclamation,
                    app.title);
        return std::nullopt;
    }
    return std::move(tag.bytes);
}

wire::Bytes device_id_bytes(const QString& text) {
    wire::Bytes out;
    for (qsizetype i = 0; i < std::min<qsizetype>(text.size(), wire::kIdentityFieldLength); ++i)
        out.push_back(static_cast<uint8_t>(text[i].unicode() & 0xFF));
    return out;
}

PdTagBytes encode_pd_tag(const CodePage& cp, const QString& text) {
    PdTagBytes out;
    // This limits the characters examined, not the bytes: ASCII text longer than the field is cut
    // without any problem, while multibyte characters are caught by the byte check below.
    const qsizetype n = std::min<qsizetype>(text.size(), wire::kIdentityFieldLength);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.bytes.push_back(static_cast<uint8_t>(c));
        } else {
            // A surrogate pair is encoded as one character; a lone surrogate is refused without
            // calling the code page.
            const qsizetype len = (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
            const QString one = text.mid(i, len);
            const std::optional<wire::Bytes> b = QChar::isSurrogate(c) && len == 1 ? std::nullopt : cp.encode(one);
            // An encoding that fails or gives no bytes counts as not in the code page, and that
            // character is kept in refused.
            if (!b || b->empty()) {
                out.problem = PdTagBytes::Problem::NotInCodePage;
                out.refused = one;
                return out;
            }
            out.bytes.insert(out.bytes.end(), b->begin(), b->end());
            // Skips the low surrogate, which was already encoded with its pair.
            i += len - 1;
        }
        // Checked after every character: with a 32-byte field, 31 ASCII bytes followed by a
        // two-byte character make 33, and encoding stops here.
        if (out.bytes.size() > wire::kIdentityFieldLength) {
            out.problem = PdTagBytes::Problem::TooLong;
            return out;
        }
    }
    return out;
}

QString identity_field_text(const CodePage& cp, const wire::IdentityField& field) {
    return cp.decode(wire::identity_text(field));
}

void SetPdtag(App& app) {
    app.trap("SetPdtag(Form1)", [&] {
        const std::optional<wire::Bytes> identity = identity_from_window(app);
        if (identity) send_serial_request(app, kFcWritePdtag, *identity, kPdtagFrameLength);
    });
}

bool StorePDTag(App& app) {
    bool complete = false;
    app.trap("StorePDTag(Form1)", [&] {
        auto& st = app.st;
        // Only the record that the read sent last brought from this device: a write never
        // goes out over a record of another device, another time or another write.
        std::optional<AppState::IdPreRead> pre = std::move(st.IdWriteRecord);
        // The record is taken out and cleared before any check, so each pre-read serves at most
        // one write attempt, even a refused one.
        st.IdWriteRecord.reset();
        const auto& last = st.LastReadRequest;
        // The record counts as fresh only when it came from the last read request, that request
        // was for sub 2 of the description, and the selected device is unchanged.
        const bool fresh = pre && pre->seq == last.seq && last.index == kNetObjDevDescrip && last.sub == 2 &&
                           pre->ip == st.SelectedIP && pre->port == st.SelectedPort;
        if (!fresh) throw Error(5, "没有为本次写入预读的设备描述记录，PD_Tag未写入");
        const std::optional<wire::Bytes> identity = identity_from_window(app);
        // A refused tag leaves complete false and NetTxData untouched.
        if (!identity) return;
        st.NetTxData = wire::replace_identity(pre->record, *identity);
        complete = true;
    });
    // True only when NetTxData holds the record with the new identity.
    return complete;
}

void DistributePDTagandDeviceID(App& app) {
    app.trap("DistributePDTagandDeviceID(Form1)", [&] {
        const wire::IdentityBlock id = wire::decode_identity_block(app.st.DevDescripBuf);
        // Only the PD_Tag is shown from the stored record; the device ID box is left as it is.
        app.f.txtPD_Tag->setText(identity_field_text(app.cp, id.pd_tag));
    });
}

void serial_pdtag_read_reply(App& app, const wire::Bytes& frame) {
    const wire::ByteView payload = serial_reply_payload(frame, kPdtagFrameLength);
    app.set_status(QStringLiteral("读PDTag、DeviceID成功"));
    const wire::IdentityBlock id = wire::decode_identity_block(payload);
    app.f.txtDevID->setText(identity_field_text(app.cp, id.device_id));
    app.f.txtPD_Tag->setText(identity_field_text(app.cp, id.pd_tag));
}

void serial_pdtag_write_reply(App& app, const wire::Bytes& frame) {
    const wire::ByteView payload = serial_reply_payload(frame, kPdtagFrameLength);
    resume_executor(app);
    app.set_status(QStringLiteral("写PDTag、DeviceID成功"));
    // The PD_Tag box shows what the device echoed back.
    app.f.txtPD_Tag->setText(identity_field_text(app.cp, wire::decode_identity_block(payload).pd_tag));
}

void net_devdescrip_read_reply(App& app, const wire::Bytes& datagram) {
    const wire::ByteView payload = net_reply_payload(datagram, wire::kDevDescripLength);
    auto& st = app.st;
    const wire::Bytes record(payload.begin(), payload.end());
    // A read made for a write is kept for StorePDTag, with the reply's sequence number and the
    // selected device, and nothing is shown.
    if (st.IdReadForWrite) {
        st.IdReadForWrite = false;
        st.NetTxData = record;
        st.IdWriteRecord = AppState::IdPreRead{record, wire::parse_reply_header(datagram).seq, st.SelectedIP,
                                               st.SelectedPort};
        return;
    }
    // An ordinary read is stored and then shown.
    st.DevDescripBuf = record;
    app.set_status(QStringLiteral("读DeviceID、PDTag成功"));
    DistributePDTagandDeviceID(app);
}

void net_devdescrip_write_reply(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("写PD_Tag成功"));
    resume_executor(app);
}

void install_identity(App& app) {
    app.serial_builders[sop::OpWritePdtag] = SetPdtag;
    app.net_builders[nop::OpWritePdtag] = StorePDTag;
    app.serial_branches[kFcReadPdtag] = serial_pdtag_read_reply;
    app.serial_branches[kFcWritePdtag] = serial_pdtag_write_reply;
    app.net_branches[NetKey{false, kNetObjDevDescrip, 2}] = net_devdescrip_read_reply;
    app.net_branches[NetKey{true, kNetObjDevDescrip, 1}] = net_devdescrip_write_reply;
    // A write of another sub-index of the description only ends the wait.
    app.net_branches[NetKey{true, kNetObjDevDescrip, NetKey::kAny}] = [](App& a, const wire::Bytes&) {
        resume_executor(a);
    };
}

}  // namespace mxa
