// The file tab: the parameter image (save, browse, import, import and download), the
// firmware upgrade file and its start, and the two parameter-upload buttons.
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

// The buttons are added left to right in the order given. A trailing stretch keeps them at their
// natural width, packed to the left. The row has no parent until the caller adds it to a layout.
QHBoxLayout* button_row(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch(1);
    return row;
}

// Row 0 holds the path caption, the path field and the browse button. Row 1 puts the three actions
// under the path field in column 1. Stretching column 1 makes the path field take the spare width.
QWidget* image_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("镜像文件"), parent), QStringLiteral("FrameImage"));
    auto* grid = new QGridLayout(box);
    f.txtISOAddr = text_box(box, QStringLiteral("txtISOAddr"));
    f.cmdRead = button(box, QStringLiteral("浏览镜像"), QStringLiteral("cmdRead"));
    f.cmdSave = button(box, QStringLiteral("保存镜像"), QStringLiteral("cmdSave"));
    f.ReadTxt = button(box, QStringLiteral("导入参数"), QStringLiteral("ReadTxt"));
    f.ReadTxtAndDown = button(box, QStringLiteral("导入并下载"), QStringLiteral("ReadTxtAndDown"));
    grid->addWidget(caption(box, QStringLiteral("镜像文件路径")), 0, 0);
    grid->addWidget(f.txtISOAddr, 0, 1);
    grid->addWidget(f.cmdRead, 0, 2);
    grid->addLayout(button_row({f.cmdSave, f.ReadTxt, f.ReadTxtAndDown}), 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// Same shape as the image frame: path and browse button in row 0, actions under the path in row 1.
// Command1 sits in this row too.
QWidget* upgrade_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("程序升级"), parent), QStringLiteral("FrameUpgrade"));
    auto* grid = new QGridLayout(box);
    f.txt_UpdataAddr = text_box(box, QStringLiteral("txt_UpdataAddr"));
    f.bt_FindUpdataFile = button(box, QStringLiteral("浏览升级文件"), QStringLiteral("bt_FindUpdataFile"));
    f.bt_Updata = button(box, QStringLiteral("升级"), QStringLiteral("bt_Updata"));
    f.Command1 = button(box, QStringLiteral("测试(AQ输出)"), QStringLiteral("Command1"));
    grid->addWidget(caption(box, QStringLiteral("升级文件路径")), 0, 0);
    grid->addWidget(f.txt_UpdataAddr, 0, 1);
    grid->addWidget(f.bt_FindUpdataFile, 0, 2);
    grid->addLayout(button_row({f.bt_Updata, f.Command1}), 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// Both buttons show the same text, "上传参数". They are told apart only by their object names, and
// file_events connects each one to its own handler.
QWidget* upload_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("参数上传"), parent), QStringLiteral("FrameUpload"));
    auto* col = new QVBoxLayout(box);
    f.cmd_TransParam = button(box, QStringLiteral("上传参数"), QStringLiteral("cmd_TransParam"));
    f.UploadPara = button(box, QStringLiteral("上传参数"), QStringLiteral("UploadPara"));
    col->addLayout(button_row({f.cmd_TransParam, f.UploadPara}));
    return box;
}

}  // namespace

// The three frames stack top to bottom. The final stretch keeps them at the top when the tab is
// taller than they need.
QWidget* build_file_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->addWidget(image_frame(f, w));
    col->addWidget(upgrade_frame(f, w));
    col->addWidget(upload_frame(f, w));
    col->addStretch(1);
    return w;
}

}  // namespace mxa
