// The system-parameter tab: device information and flash lamps (device_area.cpp), the
// device's two serial ports, MAC address, gateway and subnet mask, real-time clock.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/form1_controls.h"
#include "ui/areas.h"
#include "ui/widgets.h"
#include "wire/option_texts.h"

namespace mxa {

using namespace ui;

namespace {

// Builds the settings group for serial port p, where 0 gives the first port's title and any other
// value the second's. Every control goes into the per-port arrays of f at index p, so the calls
// for 0 and 1 fill separate slots. Only the call for p == 1 creates the three slave timing boxes,
// which are single fields in f rather than per-port arrays.
QWidget* serial_port_frame(Form1Controls& f, int p, QWidget* parent) {
    auto* box = named(new QGroupBox(p == 0 ? QStringLiteral("串口1设置") : QStringLiteral("串口2设置"), parent),
                      QStringLiteral("FramePort"), p);
    auto* form = new QFormLayout(box);
    form->setVerticalSpacing(4);
    f.Combo6[p] = list_box(box, QStringLiteral("Combo6"), p);
    f.Combo7[p] = list_box(box, QStringLiteral("Combo7"), p);
    f.Combo8[p] = list_box(box, QStringLiteral("Combo8"), p);
    f.Combo9[p] = list_box(box, QStringLiteral("Combo9"), p);
    f.Combo10[p] = list_box(box, QStringLiteral("Combo10"), p);
    f.ComboMS[p] = list_box(box, QStringLiteral("ComboMS"), p);
    // Slave and master come with the window; no code fills this list.
    for (std::string_view t : options::ComboMS)
        f.ComboMS[p]->addItem(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    // An index of -1 selects no entry, so the master/slave list shows empty even though its two
    // entries were just added.
    f.ComboMS[p]->setCurrentIndex(-1);
    f.txt_RSDataTime[p] = text_box(box, QStringLiteral("txt_RSDataTime"), p);
    form->addRow(QStringLiteral("校验"), f.Combo6[p]);
    form->addRow(QStringLiteral("数据位"), f.Combo7[p]);
    form->addRow(QStringLiteral("停止位"), f.Combo8[p]);
    form->addRow(QStringLiteral("波特率"), f.Combo9[p]);
    form->addRow(QStringLiteral("协议"), f.Combo10[p]);
    form->addRow(QStringLiteral("主从"), f.ComboMS[p]);
    form->addRow(QStringLiteral("数据包间隔(ms)"), f.txt_RSDataTime[p]);
    // The three slave timing rows appear only in the second port's frame, below the rows that both
    // ports share.
    if (p == 1) {
        f.Text_ErrorTimeComm2 = text_box(box, QStringLiteral("Text_ErrorTimeComm2"));
        f.Text_InterTimeComm2 = text_box(box, QStringLiteral("Text_InterTimeComm2"));
        f.Text_WaitTimeComm2 = text_box(box, QStringLiteral("Text_WaitTimeComm2"));
        form->addRow(QStringLiteral("从站错误次数"), f.Text_ErrorTimeComm2);
        form->addRow(QStringLiteral("从站查询间隔"), f.Text_InterTimeComm2);
        form->addRow(QStringLiteral("从站等待时间"), f.Text_WaitTimeComm2);
    }
    // All six lists start disabled, including the master/slave list just filled, while the
    // packet-interval and timing text boxes stay editable.
    for (QComboBox* b : {f.Combo6[p], f.Combo7[p], f.Combo8[p], f.Combo9[p], f.Combo10[p], f.ComboMS[p]})
        b->setEnabled(false);
    return box;
}

// Four octet boxes in a row, "a . b . c . d".
QWidget* octet_row(std::array<QLineEdit*, 4>& boxes, const QString& name, QWidget* parent) {
    // Creates four boxes that share one object name and are told apart by the index 0 to 3, and
    // writes their pointers into the caller's array (f.txtGate or f.txtSubNet). A "." caption goes
    // before every box except the first. The trailing stretch keeps the boxes packed to the left.
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        boxes[i] = text_box(w, name, i, 40);
        if (i > 0) row->addWidget(caption(w, QStringLiteral(".")));
        row->addWidget(boxes[i]);
    }
    row->addStretch(1);
    return w;
}

// Builds the MAC group from six byte boxes, indexed 0 to 5 and separated by "-" captions, and a
// second row holding the manual and automatic options and the modify button. The group is stored
// in f.Frame12 and also returned.
QWidget* mac_frame(Form1Controls& f, QWidget* parent) {
    f.Frame12 = named(new QGroupBox(QStringLiteral("MAC 地址"), parent), QStringLiteral("Frame12"));
    auto* col = new QVBoxLayout(f.Frame12);
    auto* bytes = new QHBoxLayout;
    bytes->setSpacing(2);
    for (int k = 0; k < 6; ++k) {
        f.txt_MAC[k] = text_box(f.Frame12, QStringLiteral("txt_MAC"), k, 34);
        // One byte in hexadecimal; a longer text set by code is cut as well.
        f.txt_MAC[k]->setMaxLength(2);
        if (k > 0) bytes->addWidget(caption(f.Frame12, QStringLiteral("-")));
        bytes->addWidget(f.txt_MAC[k]);
    }
    bytes->addStretch(1);
    col->addLayout(bytes);
    auto* mode = new QHBoxLayout;
    f.ophandornot[0] = option(f.Frame12, QStringLiteral("手动MAC"), QStringLiteral("ophandornot"), 0);
    f.ophandornot[1] = option(f.Frame12, QStringLiteral("自动MAC"), QStringLiteral("ophandornot"), 1);
    // The two MAC options are passed together to option_group, so they are handled as one set
    // apart from other option buttons on the tab.
    option_group(f.Frame12, {f.ophandornot[0], f.ophandornot[1]});
    f.bt_MAC = button(f.Frame12, QStringLiteral("修改MAC"), QStringLiteral("bt_MAC"));
    mode->addWidget(f.ophandornot[0]);
    mode->addWidget(f.ophandornot[1]);
    mode->addStretch(1);
    mode->addWidget(f.bt_MAC);
    col->addLayout(mode);
    return f.Frame12;
}

// The gateway octets land in f.txtGate and the subnet-mask octets in f.txtSubNet. The download
// button takes a row with an empty label, which aligns it under the fields.
QWidget* gateway_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("网关设置"), parent), QStringLiteral("FrameGateway"));
    auto* form = new QFormLayout(box);
    form->setVerticalSpacing(4);
    form->addRow(QStringLiteral("默认网关"), octet_row(f.txtGate, QStringLiteral("txtGate"), box));
    form->addRow(QStringLiteral("子网掩码"), octet_row(f.txtSubNet, QStringLiteral("txtSubNet"), box));
    f.bt_NetGate = button(box, QStringLiteral("下载网关信息"), QStringLiteral("bt_NetGate"));
    form->addRow(QString(), f.bt_NetGate);
    return box;
}

// Row 0 of the grid holds date, time and weekday, each after its caption, in columns 0 to 5. Row 1
// spans seven columns and holds the three buttons, which a leading stretch pushes to the right.
// Column 6 takes the spare width, so row 0 stays packed to the left.
QWidget* clock_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("实时时钟"), parent), QStringLiteral("FrameClock"));
    auto* grid = new QGridLayout(box);
    f.clkDate = date_picker(box, QStringLiteral("clkDate"));
    f.clkTime = time_picker(box, QStringLiteral("clkTime"));
    f.clkDate->setMinimumWidth(120);
    f.clkTime->setMinimumWidth(90);
    f.Combo_WeekDay = list_box(box, QStringLiteral("Combo_WeekDay"));
    // The weekday list is sized for at least three characters. It is also left out of the
    // disabling below, so it stays enabled.
    f.Combo_WeekDay->setMinimumContentsLength(3);
    f.cmdReclock = button(box, QStringLiteral("读取"), QStringLiteral("cmdReclock"));
    f.cmdWrclock = button(box, QStringLiteral("设置"), QStringLiteral("cmdWrclock"));
    f.cmdNowclock = button(box, QStringLiteral("初始化"), QStringLiteral("cmdNowclock"));
    grid->addWidget(caption(box, QStringLiteral("日期")), 0, 0);
    grid->addWidget(f.clkDate, 0, 1);
    grid->addWidget(caption(box, QStringLiteral("时间")), 0, 2);
    grid->addWidget(f.clkTime, 0, 3);
    grid->addWidget(caption(box, QStringLiteral("星期")), 0, 4);
    grid->addWidget(f.Combo_WeekDay, 0, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {f.cmdReclock, f.cmdWrclock, f.cmdNowclock}) buttons->addWidget(b);
    grid->addLayout(buttons, 1, 0, 1, 7);
    grid->setColumnStretch(6, 1);
    // Nothing to show or set before a device's clock has been read.
    for (QWidget* w : std::initializer_list<QWidget*>{f.clkDate, f.clkTime, f.cmdReclock, f.cmdWrclock, f.cmdNowclock})
        w->setEnabled(false);
    return box;
}

}  // namespace

// Lays out the whole tab. The left column holds the device and flash frames with a stretch below
// them. The right grid puts the two ports in row 0, MAC and gateway in row 1, and the clock across
// both columns in row 2. Row 3 stretches and keeps the frames at the top. Left and right share the
// width 3 to 2. Both port calls are needed so that index 0 and index 1 of the port arrays are
// filled.
QWidget* build_parameter_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    auto* left = new QVBoxLayout;
    left->addWidget(build_device_frame(f, w));
    left->addWidget(build_flash_frame(f, w));
    left->addStretch(1);
    auto* right = new QGridLayout;
    right->addWidget(serial_port_frame(f, 0, w), 0, 0);
    right->addWidget(serial_port_frame(f, 1, w), 0, 1);
    right->addWidget(mac_frame(f, w), 1, 0);
    right->addWidget(gateway_frame(f, w), 1, 1);
    right->addWidget(clock_frame(f, w), 2, 0, 1, 2);
    right->setRowStretch(3, 1);
    row->addLayout(left, 3);
    row->addLayout(right, 2);
    return w;
}

}  // namespace mxa
