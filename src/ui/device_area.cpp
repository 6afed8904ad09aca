// The device's identity and settings ("主设备信息") and the flash-error lamps with the
// buttons that open the configuration pages ("Flash参数指示").
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "core/form1_controls.h"
#include "ui/areas.h"
#include "ui/widgets.h"

namespace mxa {

using namespace ui;

// Creates each device control, stores it in f for the rest of the program, and places it. Each
// logical column c takes two grid columns, with its caption at 2c and its field at 2c+1, so three
// logical columns fill grid columns 0..5.
QWidget* build_device_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("主设备信息"), parent), QStringLiteral("FrameDevice"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    // Worked example: put(2, 2, ...) puts the caption at grid column 4 and the widget at column 5.
    // The span widens only the field, and only to the right; span 5 from column 1 reaches column
    // 5.
    auto put = [&](int row, int col, const QString& label, QWidget* w, int span = 1) {
        grid->addWidget(caption(box, label), row, col * 2);
        grid->addWidget(w, row, col * 2 + 1, 1, span);
    };

    f.lblNUM = text_box(box, QStringLiteral("lblNUM"));
    f.txtSeries = text_box(box, QStringLiteral("txtSeries"));
    f.txtDeviceType = text_box(box, QStringLiteral("txtDeviceType"));
    put(0, 0, QStringLiteral("设备序列号"), f.lblNUM);
    put(0, 1, QStringLiteral("序列号"), f.txtSeries);
    put(0, 2, QStringLiteral("设备类型"), f.txtDeviceType);

    // A framed plain label rather than a text box, so the version is shown but can't be typed
    // into.
    f.lblVersion = named(new QLabel(box), QStringLiteral("lblVersion"));
    f.lblVersion->setFrameShape(QFrame::StyledPanel);
    f.txtInnerVersion = text_box(box, QStringLiteral("txtInnerVersion"));
    f.lb_BookNo = named(new QLabel(box), QStringLiteral("lb_BookNo"));
    put(1, 0, QStringLiteral("版本号"), f.lblVersion);
    put(1, 1, QStringLiteral("内部版本号"), f.txtInnerVersion);
    // Gets no caption and takes the third pair's two grid columns, 4 and 5, as its own.
    grid->addWidget(f.lb_BookNo, 1, 4, 1, 2);

    f.txtModuleAddr = text_box(box, QStringLiteral("txtModuleAddr"));
    f.txt_HardAddr = text_box(box, QStringLiteral("txt_HardAddr"));
    f.txtCellPressure = text_box(box, QStringLiteral("txtCellPressure"));
    put(2, 0, QStringLiteral("模块地址"), f.txtModuleAddr);
    put(2, 1, QStringLiteral("硬地址"), f.txt_HardAddr);
    // Field and unit are wrapped in one zero-margin widget so they fill the single field cell that
    // put expects; stretch 1 gives the spare width to the text box, not to the "V".
    auto* battery = new QWidget(box);
    auto* battery_row = new QHBoxLayout(battery);
    battery_row->setContentsMargins(0, 0, 0, 0);
    battery_row->addWidget(f.txtCellPressure, 1);
    battery_row->addWidget(caption(battery, QStringLiteral("V")));
    put(2, 2, QStringLiteral("电池"), battery);

    f.txtDevID = text_box(box, QStringLiteral("txtDevID"));
    f.txtPD_Tag = text_box(box, QStringLiteral("txtPD_Tag"));
    // Span 5 from grid column 1 covers columns 1..5, so these two rows use the full width of the
    // frame.
    put(3, 0, QStringLiteral("DeviceID"), f.txtDevID, 5);
    put(4, 0, QStringLiteral("PD_Tag"), f.txtPD_Tag, 5);

    // The four octet boxes sit in one inner row, with a "." before each octet except the first.
    // The trailing stretch keeps them packed to the left.
    auto* ip = new QWidget(box);
    auto* ip_row = new QHBoxLayout(ip);
    ip_row->setContentsMargins(0, 0, 0, 0);
    ip_row->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        f.txtIp[i] = text_box(ip, QStringLiteral("txtIp"), i, 40);
        if (i > 0) ip_row->addWidget(caption(ip, QStringLiteral(".")));
        ip_row->addWidget(f.txtIp[i]);
    }
    ip_row->addStretch(1);
    // Span 3 covers grid columns 1..3, which leaves columns 4 and 5 free for the UDP port's
    // caption and field in the same row.
    put(5, 0, QStringLiteral("IP地址"), ip, 3);
    f.uPortTxt = text_box(box, QStringLiteral("uPortTxt"));
    put(5, 2, QStringLiteral("UDP端口"), f.uPortTxt);

    f.cpuTxt = text_box(box, QStringLiteral("cpuTxt"));
    f.datePicker = date_picker(box, QStringLiteral("datePicker"));
    f.timePicker = time_picker(box, QStringLiteral("timePicker"));
    put(6, 0, QStringLiteral("CPU类型"), f.cpuTxt);
    put(6, 1, QStringLiteral("生产日期"), f.datePicker);
    put(6, 2, QStringLiteral("生产时间"), f.timePicker);

    f.txtDIPrevent = text_box(box, QStringLiteral("txtDIPrevent"));
    f.txtTempComp = text_box(box, QStringLiteral("txtTempComp"));
    f.ComboCold = list_box(box, QStringLiteral("ComboCold"));
    put(7, 0, QStringLiteral("DI防抖时间"), f.txtDIPrevent);
    put(7, 1, QStringLiteral("冷校准"), f.txtTempComp);
    put(7, 2, QStringLiteral("温度补偿"), f.ComboCold);

    f.txtPallTime = text_box(box, QStringLiteral("txtPallTime"));
    put(8, 0, QStringLiteral("STB宽度"), f.txtPallTime);
    // Both conversion-rate lists share one place; the start-up hides them for good.
    f.ComboADRate = list_box(box, QStringLiteral("ComboADRate"));
    f.ComboADRate1 = list_box(box, QStringLiteral("ComboADRate1"));
    // The two lists have no captions and take grid columns 2..3 and 4..5, so they use the caption
    // column of the second pair as field space.
    grid->addWidget(f.ComboADRate, 8, 2, 1, 2);
    grid->addWidget(f.ComboADRate1, 8, 4, 1, 2);

    f.txtSubErr = text_box(box, QStringLiteral("txtSubErr"));
    f.txtSubcommIntv = text_box(box, QStringLiteral("txtSubcommIntv"));
    f.txtSubWaitTime = text_box(box, QStringLiteral("txtSubWaitTime"));
    put(9, 0, QStringLiteral("从设备错误次数"), f.txtSubErr);
    put(9, 1, QStringLiteral("从设备通讯间隔"), f.txtSubcommIntv);
    put(9, 2, QStringLiteral("从设备等待时间"), f.txtSubWaitTime);

    f.ScanCtrl = text_box(box, QStringLiteral("ScanCtrl"));
    f.ScanInterval = text_box(box, QStringLiteral("ScanInterval"));
    put(10, 0, QStringLiteral("自恢复控制字"), f.ScanCtrl);
    put(10, 1, QStringLiteral("自恢复扫描间隔"), f.ScanInterval);

    // Columns 1, 3 and 5 are the field columns, so spare width goes to the fields while the
    // captions keep their natural width.
    for (int c : {1, 3, 5}) grid->setColumnStretch(c, 1);
    return box;
}

// Sixteen lamps are indexed 0..15, with the grid column equal to the index. Each lamp has its
// number in row 1 under it, and the four page buttons take row 2.
QWidget* build_flash_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("Flash参数指示"), parent), QStringLiteral("FrameFlash"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    for (int i = 0; i < 16; ++i) {
        f.shpFlash[i] = lamp(box, QStringLiteral("shpFlash"), i);
        grid->addWidget(f.shpFlash[i], 0, i, Qt::AlignHCenter);
        grid->addWidget(caption(box, QString::number(i)), 1, i, Qt::AlignHCenter);
    }
    // The row has no parent until addLayout puts it in the grid. Spanning all 16 columns keeps the
    // buttons under the lamps, and the stretch keeps them packed to the left.
    auto* buttons = new QHBoxLayout;
    f.bt_Ctrl = button(box, QStringLiteral("控制"), QStringLiteral("bt_Ctrl"));
    f.bt_SM = button(box, QStringLiteral("SM"), QStringLiteral("bt_SM"));
    f.bt_Resend = button(box, QStringLiteral("转发"), QStringLiteral("bt_Resend"));
    f.bt_Rongyu = button(box, QStringLiteral("冗余"), QStringLiteral("bt_Rongyu"));
    // These are only created here; wire_page_events connects their clicks to the pages.
    for (QPushButton* b : {f.bt_Ctrl, f.bt_SM, f.bt_Resend, f.bt_Rongyu}) buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 16);
    return box;
}

}  // namespace mxa
