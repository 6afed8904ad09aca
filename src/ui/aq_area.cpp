// The analogue-output tab: output types ("AQ设置 区域"), set and read-back values
// ("AQ输出值") and engineering calibration values ("AQ工程校准值") of AQ0..AQ7.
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

// Channel count of every AQ grid: column 0 holds row captions, columns 1..8 hold AQ0..AQ7, and
// column 9 (1 + kAqColumns) holds the buttons.
constexpr int kAqColumns = 8;

// A frame whose grid has the channel captions "AQ0".."AQ7" over columns 1..8.
QGridLayout* channel_grid(QGroupBox* box) {
    // The grid becomes the box's layout; row 0 is taken by the captions, so every data row of
    // these frames starts at row 1.
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < kAqColumns; ++i)
        grid->addWidget(caption(box, QStringLiteral("AQ%1").arg(i)), 0, 1 + i, Qt::AlignHCenter);
    return grid;
}

// Creates the eight line edits of one row, named with name and the channel index, and stores them
// in out so the control array is indexed by channel.
void text_row(QGroupBox* box, QGridLayout* grid, int row, const QString& label, std::array<QLineEdit*, 8>& out,
              const QString& name) {
    grid->addWidget(caption(box, label), row, 0);
    for (int i = 0; i < kAqColumns; ++i) {
        out[i] = text_box(box, name, i);
        grid->addWidget(out[i], row, 1 + i);
    }
}

// Stacks the widgets in column 9 across rows first_row..first_row+rows-1; the stretch keeps them
// at the top. For example, output_frame passes first_row 1 and rows 2, so its two buttons span the
// set and read-back rows.
void buttons_column(QGridLayout* grid, int first_row, int rows, std::initializer_list<QWidget*> widgets) {
    auto* col = new QVBoxLayout;
    for (QWidget* w : widgets) col->addWidget(w);
    col->addStretch(1);
    grid->addLayout(col, first_row, 1 + kAqColumns, rows, 1);
}

// Row 1 holds the eight type lists stored in f.ComboType2, with the read and write buttons in
// column 9 of the same row; row 2 holds the two mode options across columns 1..4.
QWidget* type_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("AQ设置 区域"), parent), QStringLiteral("FrameAQType"));
    auto* grid = channel_grid(box);
    grid->addWidget(caption(box, QStringLiteral("输出类型")), 1, 0);
    for (int i = 0; i < kAqColumns; ++i) {
        f.ComboType2[i] = list_box(box, QStringLiteral("ComboType2"), i);
        grid->addWidget(f.ComboType2[i], 1, 1 + i);
    }
    f.OpAqUnion = option(box, QStringLiteral("统一"), QStringLiteral("OpAqUnion"));
    f.OpAqSingle = option(box, QStringLiteral("单独"), QStringLiteral("OpAqSingle"));
    // The two mode options are grouped by option_group and both start disabled.
    option_group(box, {f.OpAqUnion, f.OpAqSingle});
    // Chosen once a connection runs.
    f.OpAqUnion->setEnabled(false);
    f.OpAqSingle->setEnabled(false);
    f.bt_ReadAQType = button(box, QStringLiteral("读类型"), QStringLiteral("bt_ReadAQType"));
    f.bt_WriteAQType = button(box, QStringLiteral("写类型"), QStringLiteral("bt_WriteAQType"));
    auto* modes = new QHBoxLayout;
    modes->addWidget(f.OpAqUnion);
    modes->addWidget(f.OpAqSingle);
    modes->addStretch(1);
    grid->addLayout(modes, 2, 1, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(f.bt_ReadAQType);
    buttons->addWidget(f.bt_WriteAQType);
    grid->addLayout(buttons, 1, 1 + kAqColumns);
    return box;
}

QWidget* output_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("AQ输出值"), parent), QStringLiteral("FrameAQOut"));
    auto* grid = channel_grid(box);
    text_row(box, grid, 1, QStringLiteral("设定值"), f.txtAQ_Set, QStringLiteral("txtAQ_Set"));
    // Every set value starts as "10" before anything has been read.
    for (QLineEdit* t : f.txtAQ_Set) t->setText(QStringLiteral("10"));
    text_row(box, grid, 2, QStringLiteral("回读值"), f.txtAQ, QStringLiteral("txtAQ"));
    f.cmdSetAO = button(box, QStringLiteral("AQ设置"), QStringLiteral("cmdSetAO"));
    f.Cmd_AQ_Unit = button(box, QStringLiteral("统一设置"), QStringLiteral("Cmd_AQ_Unit"));
    buttons_column(grid, 1, 2, {f.cmdSetAO, f.Cmd_AQ_Unit});
    return box;
}

QWidget* calibration_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("AQ工程校准值"), parent), QStringLiteral("FrameAQAdjust"));
    auto* grid = channel_grid(box);
    text_row(box, grid, 1, QStringLiteral("校准值"), f.txt_AQjust, QStringLiteral("txt_AQjust"));
    f.bt_AQAdjust = button(box, QStringLiteral("校准设置"), QStringLiteral("bt_AQAdjust"));
    buttons_column(grid, 1, 1, {f.bt_AQAdjust});
    return box;
}

}  // namespace

// Stacks the type, output and calibration frames in that order; each frame fills its fields of f
// as it is built, and the stretch keeps the frames at the top of the tab.
QWidget* build_aq_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->addWidget(type_frame(f, w));
    col->addWidget(output_frame(f, w));
    col->addWidget(calibration_frame(f, w));
    col->addStretch(1);
    return w;
}

}  // namespace mxa
