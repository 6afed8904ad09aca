// The window of the forwarding page Form_Resend ("转发配置"): the count list and 20
// entry frames, four to a row; in each frame the octet boxes and the serial-port box of
// a side share one place.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/page_book.h"
#include "pages/resend_page.h"
#include "ui/page_window.h"
#include "ui/page_windows.h"
#include "ui/widgets.h"

namespace mxa::ui {

namespace {

// One side in column col of the frame's grid; suffix "S" or "D".
void build_side(QGroupBox* frame, QGridLayout* grid, int col, const QString& suffix, int k, ResendSideControls& s) {
    // Fills one side of an entry frame, all in grid column col: protocol list in row 1, interface
    // list in row 2, the address place in row 3 and the port box in row 4. Each name gets the
    // suffix and is then indexed by k. The octet names also carry the octet number; with suffix
    // "S" they run from "txt_ipS0" to "txt_ipS3".
    s.cb_protocol = list_box(frame, QStringLiteral("cb_protocol") + suffix, k);
    s.cb_inf = list_box(frame, QStringLiteral("cb_inf") + suffix, k);
    grid->addWidget(s.cb_protocol, 1, col);
    grid->addWidget(s.cb_inf, 2, col);
    // The address row: the four octets or the serial-port box, in the same place.
    auto* place = new QWidget(frame);
    auto* row = new QHBoxLayout(place);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        s.txt_ip[static_cast<size_t>(i)] = text_box(place, QStringLiteral("txt_ip") + suffix + QString::number(i), k, 34);
        row->addWidget(s.txt_ip[static_cast<size_t>(i)]);
    }
    s.txt_serial = text_box(place, QStringLiteral("txt_serial") + suffix, k, 34);
    row->addWidget(s.txt_serial);
    row->addStretch(1);
    grid->addWidget(place, 3, col);
    s.txt_port = text_box(frame, QStringLiteral("txt_port") + suffix, k, 60);
    grid->addWidget(s.txt_port, 4, col);
}

// The title counts from 1, so k = 0 gives "转发配置1". Column 0 holds the four row captions, column 1
// the source side and column 2 the destination side.
QGroupBox* build_slot(QWidget* parent, int k, ResendSlotControls& slot) {
    slot.Frame = make_named(new QGroupBox(QStringLiteral("转发配置%1").arg(k + 1), parent), QStringLiteral("Frame"), k);
    auto* grid = new QGridLayout(slot.Frame);
    grid->setVerticalSpacing(2);
    grid->addWidget(caption(slot.Frame, QStringLiteral("源")), 0, 1, Qt::AlignHCenter);
    grid->addWidget(caption(slot.Frame, QStringLiteral("目的")), 0, 2, Qt::AlignHCenter);
    const QString rows[] = {QStringLiteral("协议"), QStringLiteral("接口"), QStringLiteral("地址"), QStringLiteral("端口")};
    for (int r = 0; r < 4; ++r) grid->addWidget(caption(slot.Frame, rows[r]), r + 1, 0);
    build_side(slot.Frame, grid, 1, QStringLiteral("S"), k, slot.src);
    build_side(slot.Frame, grid, 2, QStringLiteral("D"), k, slot.dst);
    return slot.Frame;
}

}  // namespace

// Builds the page with the read and write buttons, the count list and the button for the slave
// map, followed by the entry grid. The connections use w as their context, so they end when the
// window is destroyed.
PageWindow* build_resend_window(App& app, PageBook& book, QWidget* owner, ResendControls& c) {
    auto* w = new PageWindow(owner, QStringLiteral("Form_Resend"), QStringLiteral("转发配置"), true);
    auto* outer = new QVBoxLayout(w->body());
    auto* top = read_write_row(w, app, c.bt_readResend, QStringLiteral("bt_readResend"), bt_readResend_Click,
                               c.bt_writeResend, QStringLiteral("bt_writeResend"), bt_writeResend_Click);
    c.cb_resendCount = list_box(w, QStringLiteral("cb_resendCount"));
    c.bt_resendSlave = button(w, QStringLiteral("从设备转发映射表"), QStringLiteral("bt_resendSlave"));
    top->addWidget(caption(w, QStringLiteral("转发配置数")));
    top->addWidget(c.cb_resendCount);
    top->addWidget(c.bt_resendSlave);
    top->addStretch(1);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    // Entry k goes to row k / 4 and column k % 4; for example, k = 5 lands in row 1, column 1. The
    // wiring loop below reads cb_inf from every element of c.slot, so this loop must build each of
    // them.
    for (int k = 0; k < static_cast<int>(wire::kResendMaxEntries); ++k)
        grid->addWidget(build_slot(w, k, c.slot[static_cast<size_t>(k)]), k / 4, k % 4);
    outer->addLayout(grid);

    App* a = &app;
    PageBook* b = &book;
    QObject::connect(c.bt_resendSlave, &QPushButton::clicked, w, [a, b] { bt_resendSlave_Click(*a, *b); });
    for (size_t k = 0; k < c.slot.size(); ++k) {
        // Every change of an interface list's index calls the side's handler with the entry index
        // k, whether the change comes from the user or from code.
        QObject::connect(c.slot[k].src.cb_inf, &QComboBox::currentIndexChanged, w, [b, k] { cb_infS_Click(*b, k); });
        QObject::connect(c.slot[k].dst.cb_inf, &QComboBox::currentIndexChanged, w, [b, k] { cb_infD_Click(*b, k); });
    }
    return w;
}

}  // namespace mxa::ui
