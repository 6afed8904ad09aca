/*
 * Shared helpers of the configuration pages: queuing a page operation only when a link is chosen,
 * strict reads of boxes and lists that throw Error, and page_write, which builds the payload under
 * one error trap and sends it under a second on the link selected at send time. page_written and
 * the two payload accessors serve the pages' reply branches.
 */
#include "pages/page_common.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/command_stack.h"
#include "core/net_link.h"
#include "core/serial_link.h"
#include "wire/net_frame.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

void push_page_op(App& app, int16_t id) {
    const auto& opt = app.f.optComm;
    // optComm[0] and optComm[1] are the two link choices; with neither checked the click queues
    // nothing and raises no error.
    if (opt[0]->isChecked() || opt[1]->isChecked()) push_cmd(app.st, id);
}

int64_t box_number(const QLineEdit* box, int64_t lo, int64_t hi) {
    return read_strict(box->text().toStdString(), lo, hi);
}

void select_if_listed(QComboBox* list, int code) {
    if (code >= 0 && code < list->count()) list->setCurrentIndex(code);
}

uint8_t list_code(const QComboBox* list) {
    const int i = list->currentIndex();
    // currentIndex is -1 when nothing is selected; the upper check also keeps the code within one
    // byte.
    if (i < 0 || i > 255) throw Error::invalid_property();
    return static_cast<uint8_t>(i);
}

bool page_write(App& app, const char* where, const QString& caption, uint8_t fc,
                const std::function<wire::Bytes()>& build) {
    wire::Bytes payload;
    if (!app.trap(where, [&] { payload = build(); })) {
        // Nothing goes out, so no reply can come: the executor ends the operation here.
        app.set_status(caption + QStringLiteral("：输入无效，未写入"));
        return false;
    }
    return app.trap(where, [&] {
        auto& st = app.st;
        if (app.serial_link_selected()) {
            // For example, a 10-byte payload gives a 17-byte frame with the function code at byte
            // 2 and the payload from byte 3; the remaining bytes stay zero for SendCommand.
            const size_t n = payload.size() + wire::kMinFrame;
            st.SendLength = static_cast<int16_t>(n);
            st.ReplyLength = static_cast<int16_t>(wire::kMinFrame);
            st.ComBuf.assign(n, 0);
            st.ComBuf[2] = fc;
            std::copy(payload.begin(), payload.end(), st.ComBuf.begin() + 3);
            SendCommand(app);
        } else {
            st.NetTxData = std::move(payload);
            WriteCmd(app);
        }
    });
}

void page_written(App& app, const QString& success) {
    app.set_status(success);
    resume_executor(app);
}

wire::ByteView serial_reply_payload(const wire::Bytes& frame) { return wire::frame_payload(frame); }
wire::ByteView net_reply_payload(const wire::Bytes& datagram) { return wire::reply_payload(datagram); }

}  // namespace mxa
