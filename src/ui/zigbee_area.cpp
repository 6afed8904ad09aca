// The Zigbee tab ("ZigBee参数"): role, network type, device number, enable, the 16
// radio-channel boxes, MAC address, extended PAN id, chain address and the four buttons.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <vector>

#include "core/form1_controls.h"
#include "ui/areas.h"
#include "ui/widgets.h"

namespace mxa {

using namespace ui;

namespace {

// Eight byte boxes in two rows of four, joined by "-".
QWidget* byte_boxes(std::array<QLineEdit*, 8>& boxes, const QString& name, QWidget* parent) {
    // Columns 0, 2, 4 and 6 hold the boxes and columns 1, 3 and 5 the dashes. Box i goes to row i
    // / 4, column (i % 4) * 2, with a dash in the column before unless it starts a row. For
    // example, box 5 sits at row 1, column 2, with its dash at column 1.
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    for (int i = 0; i < 8; ++i) {
        // Named as element i of the control array name, 34 pixels wide, and stored into the
        // caller's array; this is how f.txt_AC and f.txt_EXPAN get filled.
        boxes[i] = text_box(w, name, i, 34);
        const int col = (i % 4) * 2;
        if (i % 4 > 0) grid->addWidget(caption(w, QStringLiteral("-")), i / 4, col - 1);
        grid->addWidget(boxes[i], i / 4, col);
    }
    // Column 8, past the last box, takes the spare width, so the boxes stay packed at the left.
    grid->setColumnStretch(8, 1);
    return w;
}

}  // namespace

QWidget* build_zigbee_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* outer = new QVBoxLayout(w);
    auto* box = named(new QGroupBox(QStringLiteral("ZigBee参数"), w), QStringLiteral("FrameZigbee"));
    auto* grid = new QGridLayout(box);

    f.Combo_zlogic = list_box(box, QStringLiteral("Combo_zlogic"));
    f.Combo_Nettype = list_box(box, QStringLiteral("Combo_Nettype"));
    f.Text_DNO = text_box(box, QStringLiteral("Text_DNO"));
    f.Text_ChainAddr = text_box(box, QStringLiteral("Text_ChainAddr"));
    f.Zigbee_Enable = named(new ReadGreyedCheckBox(QStringLiteral("ZigBee使能"), box), QStringLiteral("Zigbee_Enable"));
    grid->addWidget(caption(box, QStringLiteral("设备逻辑")), 0, 0);
    grid->addWidget(f.Combo_zlogic, 0, 1);
    grid->addWidget(caption(box, QStringLiteral("网络类型")), 1, 0);
    grid->addWidget(f.Combo_Nettype, 1, 1);
    grid->addWidget(caption(box, QStringLiteral("设备编号")), 2, 0);
    grid->addWidget(f.Text_DNO, 2, 1);
    grid->addWidget(caption(box, QStringLiteral("链路地址")), 3, 0);
    grid->addWidget(f.Text_ChainAddr, 3, 1);
    grid->addWidget(f.Zigbee_Enable, 4, 1);

    // Channel box i selects radio channel 11 + i.
    auto* channels = named(new QGroupBox(QStringLiteral("通信信道"), box), QStringLiteral("FrameZigbeeChannels"));
    auto* ch_grid = new QGridLayout(channels);
    static const char* const kRows[4] = {"0-3号", "4-7号", "8-11号", "12-15号"};
    for (int r = 0; r < 4; ++r) {
        ch_grid->addWidget(caption(channels, QString::fromUtf8(kRows[r])), r, 0);
        for (int c = 0; c < 4; ++c) {
            // i = r * 4 + c, so row 2, column 1 is box 9, which selects channel 20 and sits under
            // the caption "8-11号".
            const int i = r * 4 + c;
            f.Check1[i] = make_named(new QCheckBox(QString::number(i), channels), QStringLiteral("Check1"), i);
            ch_grid->addWidget(f.Check1[i], r, 1 + c);
        }
    }
    // The channel frame spans rows 0..4 of column 2, beside the five rows of lists, boxes and the
    // enable check.
    grid->addWidget(channels, 0, 2, 5, 1);

    grid->addWidget(caption(box, QStringLiteral("MAC")), 5, 0);
    // The byte rows span columns 1 and 2, so the eight boxes can extend under the channel frame.
    grid->addWidget(byte_boxes(f.txt_AC, QStringLiteral("txt_AC"), box), 5, 1, 1, 2);
    grid->addWidget(caption(box, QStringLiteral("EXP")), 6, 0);
    grid->addWidget(byte_boxes(f.txt_EXPAN, QStringLiteral("txt_EXPAN"), box), 6, 1, 1, 2);

    f.Cmd_ReadzParam = button(box, QStringLiteral("读取参数"), QStringLiteral("Cmd_ReadzParam"));
    f.Cmd_WritezParam = button(box, QStringLiteral("写入参数"), QStringLiteral("Cmd_WritezParam"));
    f.Cmd_TestZigbee = button(box, QStringLiteral("开始测试"), QStringLiteral("Cmd_TestZigbee"));
    f.Cmd_Advance = button(box, QStringLiteral("高级参数"), QStringLiteral("Cmd_Advance"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {f.Cmd_ReadzParam, f.Cmd_WritezParam, f.Cmd_TestZigbee, f.Cmd_Advance}) buttons->addWidget(b);
    buttons->addStretch(1);
    // The buttons span row 7 across all three columns; column 3 then takes the spare width, so the
    // other columns keep their natural size.
    grid->addLayout(buttons, 7, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    // Everything but the chain address waits for the first Zigbee read.
    std::vector<QWidget*> waiting{f.Combo_zlogic, f.Combo_Nettype, f.Text_DNO, f.Zigbee_Enable,
                                  f.Cmd_ReadzParam, f.Cmd_WritezParam, f.Cmd_TestZigbee, f.Cmd_Advance};
    // The 16 channel boxes and both 8-box byte rows are disabled too; f.Text_ChainAddr alone stays
    // usable.
    waiting.insert(waiting.end(), f.Check1.begin(), f.Check1.end());
    waiting.insert(waiting.end(), f.txt_AC.begin(), f.txt_AC.end());
    waiting.insert(waiting.end(), f.txt_EXPAN.begin(), f.txt_EXPAN.end());
    for (QWidget* c : waiting) c->setEnabled(false);

    outer->addWidget(box);
    outer->addStretch(1);
    return w;
}

}  // namespace mxa
