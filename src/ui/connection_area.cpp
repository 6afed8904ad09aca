/*
 * Builds the two strips of the main window that stay on screen whatever tab is open: the link bar
 * with the link choice, port, device list and run buttons, and the status row with counters,
 * progress and clock. Every control is made, named through named or the ui helpers, and stored in
 * a field of Form1Controls, where other code reaches it. Controls that need a running link start
 * disabled, and the device list and progress display start hidden.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/form1_controls.h"
#include "ui/areas.h"
#include "ui/naming.h"
#include "ui/widgets.h"

namespace mxa {

QWidget* build_connection_area(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("通信方式"), parent), QStringLiteral("FrameComm"));
    auto* row = new QHBoxLayout(box);
    // Both options share the name "optComm" with indices 0 and 1, matching their slots in
    // f.optComm, and option_group groups them as one set.
    f.optComm[0] = named(new QRadioButton(QStringLiteral("串行通信"), box), QStringLiteral("optComm"), 0);
    f.optComm[1] = named(new QRadioButton(QStringLiteral("网络通信"), box), QStringLiteral("optComm"), 1);
    ui::option_group(box, {f.optComm[0], f.optComm[1]});
    f.ComPort = named(new QComboBox(box), QStringLiteral("ComPort"));
    // Editable, so a port missing from the list can still be typed; the tooltip asks for a device
    // path or COMn.
    f.ComPort->setEditable(true);
    f.ComPort->setMinimumContentsLength(16);
    f.ComPort->setToolTip(QStringLiteral("串口设备路径，或 COMn"));
    // Shown by the first device heard on the network link.
    f.cmbDevice = ui::list_box(box, QStringLiteral("cmbDevice"));
    f.cmbDevice->setMinimumContentsLength(15);
    f.cmbDevice->hide();
    f.StartRun = named(new QPushButton(QStringLiteral("通讯开始"), box), QStringLiteral("StartRun"));
    f.cmdStop = named(new QPushButton(QStringLiteral("停止通讯"), box), QStringLiteral("cmdStop"));
    // Stop, pause and read-parameters start disabled, while start, set-parameters and exit stay
    // enabled.
    f.cmdStop->setEnabled(false);
    f.cmdPause = named(new QPushButton(QStringLiteral("暂停"), box), QStringLiteral("cmdPause"));
    f.cmdPause->setEnabled(false);
    f.cmdGetSys = named(new QPushButton(QStringLiteral("取参数"), box), QStringLiteral("cmdGetSys"));
    f.cmdGetSys->setEnabled(false);
    f.cmdSetPara = ui::button(box, QStringLiteral("置参数(F7)"), QStringLiteral("cmdSetPara"));
    f.cmdESC = named(new QPushButton(QStringLiteral("退出ESC"), box), QStringLiteral("cmdESC"));
    row->addWidget(f.optComm[0]);
    row->addWidget(f.optComm[1]);
    row->addWidget(f.ComPort);
    row->addWidget(f.cmbDevice);
    row->addSpacing(12);
    // The run buttons follow the port and device list in this order; the stretch pushes the exit
    // button to the right end.
    for (QPushButton* b : {f.StartRun, f.cmdStop, f.cmdPause, f.cmdGetSys, f.cmdSetPara}) row->addWidget(b);
    row->addStretch(1);
    row->addWidget(f.cmdESC);
    return box;
}

QWidget* build_status_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    f.Text2 = named(new QLineEdit(w), QStringLiteral("Text2"));
    f.Text2->setReadOnly(true);
    f.Text2->setMinimumWidth(360);
    // Makes a narrow, read-only, right-aligned field; Text4 is placed after the "接收" label and
    // Text3 after the "超时" label.
    auto counter = [w](const QString& name) {
        auto* t = named(new QLineEdit(w), name);
        t->setReadOnly(true);
        t->setMaximumWidth(72);
        t->setAlignment(Qt::AlignRight);
        return t;
    };
    f.Text4 = counter(QStringLiteral("Text4"));
    f.Text3 = counter(QStringLiteral("Text3"));
    f.ProgressBar = named(new QProgressBar(w), QStringLiteral("ProgressBar"));
    f.ProgressBar->setMaximumWidth(160);
    f.ProgressBar->setTextVisible(false);
    // The progress bar and its percentage label start hidden, with the label already holding
    // "100.0%".
    f.ProgressBar->hide();
    f.lb_ProgProc = named(new QLabel(QStringLiteral("100.0%"), w), QStringLiteral("lb_ProgProc"));
    f.lb_ProgProc->hide();
    f.NowDis = named(new QLabel(w), QStringLiteral("NowDis"));
    // Stretch factor 1 gives the status line all the width the other widgets leave.
    row->addWidget(f.Text2, 1);
    row->addWidget(new QLabel(QStringLiteral("接收"), w));
    row->addWidget(f.Text4);
    row->addWidget(new QLabel(QStringLiteral("超时"), w));
    row->addWidget(f.Text3);
    row->addWidget(f.ProgressBar);
    row->addWidget(f.lb_ProgProc);
    row->addSpacing(12);
    row->addWidget(f.NowDis);
    return w;
}

}  // namespace mxa
