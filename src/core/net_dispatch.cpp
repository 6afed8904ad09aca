#include "core/net_dispatch.h"

#include <QFile>
#include <QLineEdit>

#include "core/app.h"
#include "core/executor.h"
#include "wire/net_frame.h"

namespace mxa {

namespace {

// The selected device's address, whatever port it answers from: only the tool's own
// ports are fixed.
bool from_selected_device(const App& app, const QHostAddress& sender) {
    const auto& st = app.st;
    if (!st.DeviceSelected) return false;
    bool ok = false;
    const quint32 v4 = sender.toIPv4Address(&ok);  // also takes IPv4-mapped IPv6
    if (!ok) return false;
    const std::array<uint8_t, 4> ip{uint8_t(v4 >> 24), uint8_t(v4 >> 16), uint8_t(v4 >> 8), uint8_t(v4)};
    return ip == st.SelectedIP;
}

void run_branch(App& app, bool write, const AppState::NetRequestKey& request, const wire::Bytes& datagram) {
    // Reads of the SM area are told apart by their offset.
    const int32_t key = (!write && request.index == wire::kNetObjSmArea) ? request.offset : request.sub;
    auto it = app.net_branches.find(NetKey{write, request.index, key});
    if (it == app.net_branches.end()) it = app.net_branches.find(NetKey{write, request.index, NetKey::kAny});
    // No row: nothing more; a waiting operation ends through its time-out.
    if (it == app.net_branches.end()) return;
    const NetBranch run = it->second;  // a copy: the branch may change the table
    run(app, datagram);
}

}  // namespace

void wsckR_W_DataArrival(App& app, const wire::Bytes& datagram, const QHostAddress& sender, quint16) {
    app.trap("wsckR_W_DataArrival(Form1)", [&] {
        // Only the selected device answers on this socket; anyone else is not heard.
        if (!from_selected_device(app, sender)) {
            ++app.st.ForeignDatagramCount;
            return;
        }
        dispatch_net_reply(app, datagram);
    });
}

void dispatch_net_reply(App& app, const wire::Bytes& datagram) {
    auto& st = app.st;
    st.NetRxBuf = datagram;
    ++st.NetReplyCount;
    app.f.Text4->setText(QString::number(st.NetReplyCount));
    app.t.timMscon.setEnabled(false);
    const uint8_t service = wire::reply_service(datagram);
    if (service != wire::kNetSvcRead && service != wire::kNetSvcWrite) return;
    const bool write = service == wire::kNetSvcWrite;
    if ((datagram[0] & 0xC0) != 0x40) {
        app.set_status(write ? QStringLiteral("写服务失败") : QStringLiteral("读服务响应错误"));
        resume_executor(app);
        return;
    }
    const uint16_t seq = wire::parse_reply_header(datagram).seq;
    const auto& request = write ? st.LastWriteRequest : st.LastReadRequest;
    const int32_t expected = write ? st.NetWriteSeq : st.NetReadSeq;
    if (seq != expected || request.seq != seq) return;  // a late reply to an earlier request
    run_branch(app, write, request, datagram);
}

QString image_file_name(const QString& device_id) {
    QString name;
    for (const QChar c : device_id) {
        const char16_t u = c.unicode();
        const bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' ||
                          u == '-';
        name += keep ? c : QChar(u'_');
    }
    return name + QStringLiteral(".DAT");
}

void start_image_file(App& app) {
    app.trap("ReadCmd(Form1)", [&] {
        QFile file(image_file_name(app.f.txtDevID->text()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(75, "路径/文件访问错误: " + file.errorString().toStdString());
    });
}

void store_image_block(App& app, const wire::Bytes& datagram) {
    app.set_status(QStringLiteral("正在将数据写入文件，请等待……"));
    if (datagram.size() < 14) throw Error::short_buffer("configuration image block");
    // Every reply appends; the file was emptied when the read went out.
    QFile file(image_file_name(app.f.txtDevID->text()));
    if (!file.open(QIODevice::Append)) throw Error(75, "路径/文件访问错误: " + file.errorString().toStdString());
    const qint64 n = static_cast<qint64>(datagram.size() - 14);
    if (file.write(reinterpret_cast<const char*>(datagram.data() + 14), n) != n)
        throw Error(61, "磁盘已满: " + file.errorString().toStdString());
}

}  // namespace mxa
