// The I/O and command tab: the lamp board with digital inputs and outputs, AI alarm and
// RAM-test lamps and the indicator lamps ("灯板/RAM测试", Frame18), the device commands
// ("其它命令 区域", Frame15) and the restore of selected areas ("恢复选中参数", Frame13).
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/form1_controls.h"
#include "ui/areas.h"
#include "ui/widgets.h"

namespace mxa {

using namespace ui;

namespace {

// Grid column 0 holds the row captions, and columns 1..16 hold index j. Row 0 shows the numbers,
// row 1 the DI lamps and row 2 the DO buttons. Rows 3 and 4 hold the eight AI and RAM lamps in
// columns 1..8. The frame is also stored in f.Frame18.
QWidget* lamp_board_frame(Form1Controls& f, QWidget* parent) {
    f.Frame18 = named(new QGroupBox(QStringLiteral("灯板/RAM测试"), parent), QStringLiteral("Frame18"));
    QGroupBox* box = f.Frame18;
    auto* outer = new QHBoxLayout(box);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    for (int j = 0; j < 16; ++j) grid->addWidget(caption(box, QString::number(j)), 0, 1 + j, Qt::AlignHCenter);
    grid->addWidget(caption(box, QStringLiteral("DI")), 1, 0);
    grid->addWidget(caption(box, QStringLiteral("DQ")), 2, 0);
    for (int j = 0; j < 16; ++j) {
        f.shpDI[j] = lamp(box, QStringLiteral("shpDI"), j);
        grid->addWidget(f.shpDI[j], 1, 1 + j, Qt::AlignHCenter);
        // No text and a fixed 26x22 size, so sixteen of them fit in a row under the DI lamps.
        f.cmdDO[j] = button(box, QString(), QStringLiteral("cmdDO"), j);
        f.cmdDO[j]->setFixedSize(26, 22);
        grid->addWidget(f.cmdDO[j], 2, 1 + j, Qt::AlignHCenter);
    }
    grid->addWidget(caption(box, QStringLiteral("AI")), 3, 0);
    grid->addWidget(caption(box, QStringLiteral("RAM")), 4, 0);
    // One loop fills both rows because the AI and RAM rows both have eight lamps.
    for (int i = 0; i < 8; ++i) {
        f.sapAI[i] = lamp(box, QStringLiteral("sapAI"), i);
        grid->addWidget(f.sapAI[i], 3, 1 + i, Qt::AlignHCenter);
        f.ram_sap[i] = lamp(box, QStringLiteral("ram_sap"), i);
        grid->addWidget(f.ram_sap[i], 4, 1 + i, Qt::AlignHCenter);
    }
    f.cmdFreshAI = button(box, QStringLiteral("刷新AI状态"), QStringLiteral("cmdFreshAI"));
    f.bt_CheckRAM = button(box, QStringLiteral("启动RAM检测"), QStringLiteral("bt_CheckRAM"));
    // Columns 10..13 lie to the right of the eight lamps in columns 1..8, which leaves column 9 as
    // a gap.
    grid->addWidget(f.cmdFreshAI, 3, 10, 1, 4);
    grid->addWidget(f.bt_CheckRAM, 4, 10, 1, 4);
    outer->addLayout(grid);
    outer->addSpacing(24);

    f.cmdCheckLight = button(box, QStringLiteral("启动灯板检测"), QStringLiteral("cmdCheckLight"));
    f.cmdStopCheck = button(box, QStringLiteral("停止灯板检测"), QStringLiteral("cmdStopCheck"));
    // Only elements 16 and 17 are shown here. io_events connects each LightState element with its
    // own index, so these two report 16 and 17.
    f.LightState[16] = button(box, QStringLiteral("运行"), QStringLiteral("LightState"), 16);
    f.LightState[17] = button(box, QStringLiteral("SPD"), QStringLiteral("LightState"), 17);
    auto* side = new QGridLayout;
    side->addWidget(f.cmdCheckLight, 0, 0, 1, 2);
    side->addWidget(f.cmdStopCheck, 1, 0, 1, 2);
    side->addWidget(caption(box, QStringLiteral("指示灯")), 2, 0, 1, 2);
    side->addWidget(f.LightState[16], 3, 0);
    side->addWidget(f.LightState[17], 3, 1);
    side->setRowStretch(4, 1);
    outer->addLayout(side);
    outer->addStretch(1);

    // Lamps 0..15 (the slave lamps) sit in a frame that is never shown; they still follow
    // every read of the lamp states.
    auto* hidden = named(new QGroupBox(QStringLiteral("原指示灯,运行时隐藏"), box), QStringLiteral("FrameSlaveLamps"));
    auto* hidden_row = new QHBoxLayout(hidden);
    for (int k = 0; k < 16; ++k) {
        f.LightState[k] =
            button(hidden, QStringLiteral("从%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("LightState"), k);
        hidden_row->addWidget(f.LightState[k]);
    }
    hidden->hide();

    // Each needs a device that has answered.
    for (QPushButton* b : {f.cmdFreshAI, f.bt_CheckRAM, f.cmdCheckLight, f.cmdStopCheck}) b->setEnabled(false);
    return box;
}

// Row 0 holds the forced run/stop caption and button, then clear and slave view. Row 1 holds
// store, resume and default. The frame is also stored in f.Frame15.
QWidget* command_frame(Form1Controls& f, QWidget* parent) {
    f.Frame15 = named(new QGroupBox(QStringLiteral("其它命令 区域"), parent), QStringLiteral("Frame15"));
    QGroupBox* box = f.Frame15;
    auto* grid = new QGridLayout(box);
    f.Label30 = named(new QLabel(QStringLiteral("强制运行"), box), QStringLiteral("Label30"));
    f.bt_RunStop = button(box, QString(), QStringLiteral("bt_RunStop"));
    f.bt_RunStop->setFixedSize(48, 24);
    f.cmdClearCode = button(box, QStringLiteral("清除指令"), QStringLiteral("cmdClearCode"));
    f.btSlaveShow = button(box, QStringLiteral(" 查看从设备"), QStringLiteral("btSlaveShow"));
    f.Command_Store = button(box, QStringLiteral("保存参数"), QStringLiteral("Command_Store"));
    f.Command_Resume = button(box, QStringLiteral("恢复参数"), QStringLiteral("Command_Resume"));
    f.Cmd_SetDefault = button(box, QStringLiteral("恢复默认参数"), QStringLiteral("Cmd_SetDefault"));
    auto* run = new QHBoxLayout;
    run->addWidget(f.Label30);
    run->addWidget(f.bt_RunStop);
    run->addStretch(1);
    grid->addLayout(run, 0, 0);
    grid->addWidget(f.cmdClearCode, 0, 1);
    grid->addWidget(f.btSlaveShow, 0, 2);
    grid->addWidget(f.Command_Store, 1, 0);
    grid->addWidget(f.Command_Resume, 1, 1);
    grid->addWidget(f.Cmd_SetDefault, 1, 2);
    // These three start disabled. Command_Store, Command_Resume and btSlaveShow start enabled.
    f.bt_RunStop->setEnabled(false);
    f.cmdClearCode->setEnabled(false);
    f.Cmd_SetDefault->setEnabled(false);
    return box;
}

QWidget* restore_frame(Form1Controls& f, QWidget* parent) {
    f.Frame13 = named(new QGroupBox(QStringLiteral("恢复选中参数"), parent), QStringLiteral("Frame13"));
    QGroupBox* box = f.Frame13;
    auto* grid = new QGridLayout(box);
    // The order of the names fixes index i for each Check_SysParam check box.
    static const char* const kAreas[8] = {"恢复控制参数", "SM掉电保持区", "从设备参数", "恢复描述参数",
                                          "恢复设备参数", "恢复转发参数", "ZigBee参数",   "恢复冗余参数"};
    for (int i = 0; i < 8; ++i) {
        f.Check_SysParam[i] =
            make_named(new QCheckBox(QString::fromUtf8(kAreas[i]), box), QStringLiteral("Check_SysParam"), i);
        // Two rows of four: row = i / 4 and column = i % 4. For example, i = 5 ("恢复转发参数") lands at
        // row 1, column 1.
        grid->addWidget(f.Check_SysParam[i], i / 4, i % 4);
    }
    f.Cmd_ResumeParam = button(box, QStringLiteral("恢复选中参数"), QStringLiteral("Cmd_ResumeParam"));
    // Row 2 lies under the check boxes, and column 3 with right alignment puts the button under
    // the last column.
    grid->addWidget(f.Cmd_ResumeParam, 2, 3, Qt::AlignRight);
    return box;
}

}  // namespace

// The lamp board takes the full width on top. The command and restore frames sit side by side
// under it, and stretch 1 gives the spare width to the restore frame.
QWidget* build_io_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->addWidget(lamp_board_frame(f, w));
    auto* row = new QHBoxLayout;
    row->addWidget(command_frame(f, w));
    row->addWidget(restore_frame(f, w), 1);
    col->addLayout(row);
    col->addStretch(1);
    return w;
}

}  // namespace mxa
