// The AI channel tab: the channel grid (live values, zero and full-scale points) with
// the calibration rows, sensor types, channel enables and alarm limits of the 8 channels
// ("通道设置 区域", Frame2), and the buttons of the zero/full calibration editor.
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

// Fixed width shared by the cells, sensor lists and enable buttons, so every row lines up in
// columns 1..8.
constexpr int kCellWidth = 96;

// Builds the frame row by row; each helper lambda writes into the current value of row, so every
// row's helpers must run before the ++row that follows it.
QWidget* channel_frame(Form1Controls& f, QWidget* parent) {
    f.Frame2 = named(new QGroupBox(QStringLiteral("通道设置 区域"), parent), QStringLiteral("Frame2"));
    QGroupBox* box = f.Frame2;
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    for (int c = 0; c < 8; ++c)
        grid->addWidget(caption(box, QStringLiteral("通道%1").arg(c)), 0, 1 + c, Qt::AlignHCenter);

    // Row 0 holds the channel captions, so the first data row is 1; the lambdas capture row by
    // reference and see each increment.
    int row = 1;
    auto row_label = [&](const QString& text) { grid->addWidget(caption(box, text), row, 0); };
    auto cells = [&](std::array<QLineEdit*, 8>& out, const QString& name) {
        for (int c = 0; c < 8; ++c) {
            out[c] = text_box(box, name, c, kCellWidth);
            grid->addWidget(out[c], row, 1 + c);
        }
    };
    // The grid cells: only the program writes them, so they never take the focus.
    auto grid_row = [&](int first) {
        for (int c = 0; c < 8; ++c) {
            QLineEdit* cell = text_box(box, QStringLiteral("ChnlDis"), first + c, kCellWidth);
            cell->setEnabled(false);
            f.ChnlDis[first + c] = cell;
            grid->addWidget(cell, row, 1 + c);
        }
    };
    // Places the widgets in column 9 of the current row; the stretch keeps them to the left of
    // that column.
    auto side = [&](std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets) h->addWidget(w);
        h->addStretch(1);
        grid->addLayout(h, row, 9);
    };

    row_label(QStringLiteral("实时数据"));
    grid_row(0);
    // A single control, not one of an array, so it gets -1 where the cells get their channel
    // number.
    f.Text_Average = text_box(box, QStringLiteral("Text_Average"), -1, 70);
    f.Text_Average->setText(QStringLiteral("0"));
    f.Cmd_Wtite_Temprature = button(box, QStringLiteral("计算写入"), QStringLiteral("Cmd_Wtite_Temprature"));
    side({caption(box, QStringLiteral("平均偏差")), f.Text_Average, f.Cmd_Wtite_Temprature});
    ++row;
    row_label(QStringLiteral("零点数据"));
    grid_row(11);
    ++row;
    row_label(QStringLiteral("满度数据"));
    grid_row(22);
    ++row;

    row_label(QStringLiteral("工程校准"));
    cells(f.prjTxt, QStringLiteral("prjTxt"));
    f.cmdWriteprj = button(box, QStringLiteral("校  准"), QStringLiteral("cmdWriteprj"));
    f.cmdWriteprj->setEnabled(false);  // until the values have been read
    side({f.cmdWriteprj});
    ++row;
    row_label(QStringLiteral("内部校准"));
    cells(f.txt_LeiCkeck, QStringLiteral("txt_LeiCkeck"));
    f.Cmd_LeiCheck = button(box, QStringLiteral("内部校准"), QStringLiteral("Cmd_LeiCheck"));
    side({f.Cmd_LeiCheck});
    ++row;

    row_label(QStringLiteral("传感器类型"));
    for (int c = 0; c < 8; ++c) {
        f.ChnlSensor[c] = list_box(box, QStringLiteral("ChnlSensor"), c);
        f.ChnlSensor[c]->setFixedWidth(kCellWidth);
        grid->addWidget(f.ChnlSensor[c], row, 1 + c);
    }
    f.opSingle = option(box, QStringLiteral("单独"), QStringLiteral("opSingle"));
    // The options are grouped as one set, but side shows opUnion before opSingle.
    f.opUnion = option(box, QStringLiteral("统一"), QStringLiteral("opUnion"));
    option_group(box, {f.opSingle, f.opUnion});
    f.Command3 = button(box, QStringLiteral("设 置"), QStringLiteral("Command3"));
    side({f.opUnion, f.opSingle, f.Command3});
    ++row;
    row_label(QStringLiteral("通道使能"));
    for (int c = 0; c < 8; ++c) {
        // The eight enable buttons are made with no text.
        f.cmdChnlEnable[c] = button(box, QString(), QStringLiteral("cmdChnlEnable"), c);
        f.cmdChnlEnable[c]->setFixedWidth(kCellWidth);
        grid->addWidget(f.cmdChnlEnable[c], row, 1 + c);
    }
    ++row;

    row_label(QStringLiteral("上限报警值"));
    cells(f.txt_AIUp, QStringLiteral("txt_AIUp"));
    f.cmd_ReadAIWarning = button(box, QStringLiteral("读取"), QStringLiteral("cmd_ReadAIWarning"));
    // The alarm read and write buttons both start disabled, like the calibration button above.
    f.cmd_ReadAIWarning->setEnabled(false);
    side({f.cmd_ReadAIWarning});
    ++row;
    row_label(QStringLiteral("下限报警值"));
    cells(f.txt_AIDown, QStringLiteral("txt_AIDown"));
    f.cmd_WriteAIWarning = button(box, QStringLiteral("写入"), QStringLiteral("cmd_WriteAIWarning"));
    f.cmd_WriteAIWarning->setEnabled(false);
    side({f.cmd_WriteAIWarning});

    // Column 9 takes any spare width, so the eight channel columns keep their fixed size.
    grid->setColumnStretch(9, 1);
    return box;
}

// One row of eight editor buttons, all disabled at start; Command2 is also hidden.
QWidget* zero_full_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("零点/满度校准"), parent), QStringLiteral("FrameZeroFull"));
    auto* row = new QHBoxLayout(box);
    f.cmdSetZero = button(box, QStringLiteral("零点(F8)"), QStringLiteral("cmdSetZero"));
    f.cmdSetFull = button(box, QStringLiteral("满度(F9)"), QStringLiteral("cmdSetFull"));
    f.cmdZFSave = button(box, QStringLiteral("保存(F2)"), QStringLiteral("cmdZFSave"));
    f.cmdZFCancel = button(box, QStringLiteral("取消ESC"), QStringLiteral("cmdZFCancel"));
    f.cmdLeft = button(box, QStringLiteral("左移(<-)"), QStringLiteral("cmdLeft"));
    f.cmdRight = button(box, QStringLiteral("右移(->)"), QStringLiteral("cmdRight"));
    f.cmdEnter = button(box, QStringLiteral("确定(Enter)"), QStringLiteral("cmdEnter"));
    // Does what cmdEnter does; the window never shows or enables it.
    f.Command2 = button(box, QStringLiteral("取参数"), QStringLiteral("Command2"));
    f.Command2->hide();
    for (QPushButton* b : {f.cmdSetZero, f.cmdSetFull, f.cmdZFSave, f.cmdZFCancel, f.cmdLeft, f.cmdRight, f.cmdEnter,
                           f.Command2}) {
        // The keys F8 and F9 open the editor; the buttons follow its state.
        b->setEnabled(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    return box;
}

}  // namespace

// Stacks the channel frame over the editor frame; the stretch keeps both at the top. Both frames
// store their controls in f as they are built.
QWidget* build_channel_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->addWidget(channel_frame(f, w));
    col->addWidget(zero_full_frame(f, w));
    col->addStretch(1);
    return w;
}

}  // namespace mxa
