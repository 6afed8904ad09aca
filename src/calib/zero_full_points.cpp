/*
 * Moves the zero and full-scale points of the eight AI channels between the grid cells, ZeroData /
 * FullData and the two links. Writers read a row's eight cells through cell_to_point into the
 * row's array and encode them as one block: serially into a 51-byte ComBuf that is sent at once,
 * over the network into NetTxData. Readers decode a reply's whole block first, then fill the array
 * and the cells. The serial write acknowledgements only set the status and resume the executor.
 */
#include "calib/zero_full_points.h"

#include <QLineEdit>
#include <limits>

#include "core/app.h"
#include "core/executor.h"
#include "core/serial_link.h"
#include "wire/calib_blocks.h"
#include "wire/net_frame.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

// First ChnlDis index of each row; channel i sits at row + i, so the zero row is cells 11..18 and
// the full-scale row cells 22..29.
constexpr int kZeroRow = 11;
constexpr int kFullRow = 22;

// The eight cells of a row into points, entry by entry into the row's array, so a cell
// that does not convert leaves the earlier entries updated and the later ones as they were.
wire::I32Channels take_row(App& app, int row, std::array<int32_t, 11>& data) {
    wire::I32Channels v{};
    for (int i = 0; i < 8; ++i) {
        // cell_to_point throws on a bad cell and the loop stops at that channel: with row 11 and a
        // bad cell 14 (i = 3), data[0..2] hold the new points and data[3..7] keep the old ones.
        v[static_cast<size_t>(i)] = cell_to_point(app, row + i);
        data[static_cast<size_t>(i)] = v[static_cast<size_t>(i)];
    }
    return v;
}

void send_points(App& app, uint8_t fc, int row, std::array<int32_t, 11>& data) {
    auto& st = app.st;
    // Request and reply are both 51 bytes: the function code goes in byte 2, the encoded block
    // starts at byte 3, and every other byte is zero.
    st.SendLength = 51;
    st.ReplyLength = 51;
    st.ComBuf.assign(51, 0);
    st.ComBuf[2] = fc;
    const wire::Bytes block = wire::encode_i32_channels(take_row(app, row, data));
    std::copy(block.begin(), block.end(), st.ComBuf.begin() + 3);
    SendCommand(app);
}

bool store_points(App& app, const char* where, int row, std::array<int32_t, 11>& data) {
    // trap returns false when a cell throws, and NetTxData then keeps its earlier content.
    return app.trap(where, [&] { app.st.NetTxData = wire::encode_i32_channels(take_row(app, row, data)); });
}

// The whole block is decoded before the first cell changes.
void show_points(App& app, wire::ByteView payload, int row, std::array<int32_t, 11>& data,
                 size_t needed = wire::kI32ChannelBlockLength) {
    // The network readers pass kI32ChannelValuesLength as the needed length; the serial readers
    // use the default, the whole block length.
    const wire::I32Channels v = wire::decode_i32_channels(payload, needed);
    for (size_t i = 0; i < v.size(); ++i) {
        data[i] = v[i];
        app.f.ChnlDis[static_cast<size_t>(row) + i]->setText(QString::number(v[i]));
    }
}


}  // namespace

int32_t cell_to_point(App& app, int cell) {
    const QString text = app.f.ChnlDis[static_cast<size_t>(cell)]->text();
    return static_cast<int32_t>(read_strict(text.toStdString(), std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
}

void SetZero(App& app) {
    app.trap("SetZero(Form1)", [&] { send_points(app, 0x06, kZeroRow, app.st.ZeroData); });
}

void SetFull(App& app) {
    app.trap("SetFull(Form1)", [&] { send_points(app, 0x07, kFullRow, app.st.FullData); });
}

bool StoreZeroPoint(App& app) { return store_points(app, "StoreZeroPoint(Form1)", kZeroRow, app.st.ZeroData); }

bool StoreFullPoint(App& app) { return store_points(app, "StoreFullPoint(Form1)", kFullRow, app.st.FullData); }

void serial_zero_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读入零点数据"));
    show_points(app, wire::frame_payload(frame), kZeroRow, app.st.ZeroData);
}

void serial_full_reply(App& app, const wire::Bytes& frame) {
    app.set_status(QStringLiteral("读入满度数据"));
    show_points(app, wire::frame_payload(frame), kFullRow, app.st.FullData);
}

void serial_zero_written(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("写零点数据成功"));
    // The reply's content is not read; the acknowledgement only lets the executor go on.
    resume_executor(app);
}

void serial_full_written(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("写入满度成功"));
    resume_executor(app);
}

void DistributeZero(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeZero(Form1)", [&] {
        show_points(app, wire::reply_payload(datagram), kZeroRow, app.st.ZeroData, wire::kI32ChannelValuesLength);
    });
}

void DistributeFull(App& app, const wire::Bytes& datagram) {
    app.trap("DistributeFull(Form1)", [&] {
        show_points(app, wire::reply_payload(datagram), kFullRow, app.st.FullData, wire::kI32ChannelValuesLength);
    });
}

}  // namespace mxa
