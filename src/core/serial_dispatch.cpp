#include "core/serial_dispatch.h"

#include <QLineEdit>

#include "core/app.h"
#include "core/error_texts.h"
#include "core/executor.h"
#include "core/window_reset.h"
#include "wire/serial_frame.h"

namespace mxa {

void require_reply_length(const wire::Bytes& frame, size_t n) {
    if (frame.size() < n)
        throw Error::short_buffer("reply of " + std::to_string(frame.size()) + " bytes, " + std::to_string(n) +
                                  " expected");
}

void Comm1_OnComm(App& app) {
    wire::Bytes frame;
    const bool taken = app.trap("comm1_OnComm(Form1)", [&] {
        auto& st = app.st;
        ++st.RecvEventCount;
        app.f.Text4->setText(QString::number(st.RecvEventCount));
        app.t.timMscon.setEnabled(false);
        const size_t n = static_cast<size_t>(app.Comm1.inBufferCount());
        st.FrameLen = static_cast<int16_t>(n + 2);
        st.ComBuf = app.Comm1.input();
        // All bytes waiting form one frame; the checks use the count taken before the read.
        frame.assign(st.ComBuf.begin(), st.ComBuf.begin() + static_cast<std::ptrdiff_t>(std::min(n, st.ComBuf.size())));
    });
    if (!taken) return;
    // The bytes are taken out of the port now, so the next request cannot discard them;
    // the branch runs from the event loop, where a box it opens lets later replies in.
    // A stop (or a port fault, which stops) before then ends the frame's connection: the
    // frame changes nothing after it.
    QMetaObject::invokeMethod(
        &app.Comm1,
        [&app, frame = std::move(frame), session = app.st.LinkSession] {
            if (session != app.st.LinkSession) return;
            app.trap("comm1_OnComm(Form1)", [&] { dispatch_serial_frame(app, frame); });
        },
        Qt::QueuedConnection);
}

void dispatch_serial_frame(App& app, const wire::Bytes& frame) {
    // The branch works on its own copy of the frame: a message box it opens runs a
    // nested event loop in which the next request may reuse ComBuf.
    if (frame.size() < 3) throw Error::subscript();
    // Every frame's CRC is checked, long blocks included: a corrupted block is never
    // shown or written back.
    switch (wire::check_reply(frame)) {
        case wire::FrameCheck::BadCrc:
            app.set_status(QStringLiteral("CRC 校验错误"));
            return;
        case wire::FrameCheck::BadMarkers:
        case wire::FrameCheck::TooShort:
            return;
        case wire::FrameCheck::Ok:
            break;
    }
    app.set_status(QString());
    const auto branch = app.serial_branches.find(frame[2]);
    if (branch != app.serial_branches.end()) {
        const SerialBranch run = branch->second;  // a copy: the branch may change the table
        run(app, frame);
        return;
    }
    resume_executor(app);
    app.set_status(QStringLiteral("无此功能号"));
}

void Comm1_OnFault(App& app, int number, const QString& description) {
    const QString text = CommErrMsg(number, description);
    app.log.write(description.isEmpty() ? text : text + QStringLiteral(": ") + description,
                  QStringLiteral("comm1_OnComm(Form1)"));
    stop_for_port_fault(app, number, description);
}

void stop_for_port_fault(App& app, int number, const QString& description) {
    // The connection stops as "停止通讯" would, so the executor does not go on failing
    // every tick, and the fault stays readable in the status line.
    cmdStop_Click(app);
    app.set_status(CommErrMsg(number, description));
}

}  // namespace mxa
