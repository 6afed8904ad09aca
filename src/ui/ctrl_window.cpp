// The window of the control-information page Form_Ctrl ("控制信息").
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/ctrl_page.h"
#include "ui/page_window.h"
#include "ui/page_windows.h"
#include "ui/widgets.h"

namespace mxa::ui {

namespace {

// A check box named with name and index, like the other indexed controls.
QCheckBox* check(QWidget* parent, const QString& text, const QString& name, int index) {
    return make_named(new QCheckBox(text, parent), name, index);
}

// Each entry from ctrl_lists() carries a member pointer, so c.*item.list stores the new list in
// that field of CtrlControls; lists and their captions take one row each in columns 1 and 0.
QGroupBox* choices(CtrlControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("选择项"), parent);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const CtrlListRow& item : ctrl_lists()) {
        QComboBox* list = list_box(box, QString::fromUtf8(item.name));
        c.*item.list = list;
        grid->addWidget(caption(box, QString::fromUtf8(item.label)), row, 0);
        grid->addWidget(list, row, 1);
        ++row;
    }
    static const char* const kZigbee[] = {"ZigBee路由发现", "ZigBee硬件初始", "ZigBee忽略高信道", "ZigBee报告状态",
                                          "ZigBee报告从设备"};
    // The five ZigBee boxes take rows 0..4 of column 2, beside the first five list rows, whatever
    // the number of lists.
    for (int i = 0; i < 5; ++i) {
        c.ck_zigbee[static_cast<size_t>(i)] = check(box, QString::fromUtf8(kZigbee[i]), QStringLiteral("ck_zigbee"), i);
        grid->addWidget(c.ck_zigbee[static_cast<size_t>(i)], i, 2);
    }
    return box;
}

QGroupBox* informations(CtrlControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("信息项"), parent);
    auto* grid = new QGridLayout(box);
    // Pairs a CtrlControls member pointer with the object name and caption, so one loop can
    // create, name, store and place each box.
    struct Item {
        QLineEdit* CtrlControls::*box;
        const char* name;
        const char* label;
    };
    static const Item kLeft[] = {
        {&CtrlControls::txt_QAQ, "txt_QAQ", "Q、AQ屏蔽字"},
        {&CtrlControls::txt_fbdCount, "txt_fbdCount", "指令个数"},
        {&CtrlControls::txt_delayTime, "txt_delayTime", "运行延迟时间 s"},
        {&CtrlControls::txt_WPC, "txt_WPC", "WPC第二个指令头顶参数使用偏移"},
        {&CtrlControls::txt_PS, "txt_PS", "PS第二个指令头顶参数使用偏移"},
        {&CtrlControls::txt_resendKeepTime, "txt_resendKeepTime", "转发命令缓冲区保留时间 s"},
        {&CtrlControls::txt_resendFreshTime, "txt_resendFreshTime", "转发命令刷新时间 s"},
        {&CtrlControls::txt_netWrongTime, "txt_netWrongTime", "以太网错误时间"},
        {&CtrlControls::txt_netOverTime, "txt_netOverTime", "网络通讯读指令超时时间"},
    };
    static const Item kRight[] = {
        {&CtrlControls::txt_netRMinTime, "txt_netRMinTime", "网络通讯读指令最小时间间隔"},
        {&CtrlControls::txt_netWMinTime, "txt_netWMinTime", "网络写指令最小通讯间隔时间"},
        {&CtrlControls::txt_outFre, "txt_outFre", "高速输出计频方式分隔频率值"},
        {&CtrlControls::txt_clockSync, "txt_clockSync", "时钟同步报文发送间隔"},
        {&CtrlControls::txt_errorCheck, "txt_errorCheck", "故障检测报文发送间隔"},
        {&CtrlControls::txt_ryMaxError, "txt_ryMaxError", "冗余系统最大允许出错次数"},
        {&CtrlControls::txt_ryDataSync, "txt_ryDataSync", "冗余系统启动过程数据同步间隔"},
        {&CtrlControls::txt_ryDataSend, "txt_ryDataSend", "冗余通讯数据发送间隔"},
        {&CtrlControls::txt_rySlave, "txt_rySlave", "指令通信间隔"},
    };
    // The nine left items fill rows 0..8 of columns 0..1 with 140-pixel boxes; row then resets so
    // the nine right items fill rows 0..8 of columns 2..3 with 80-pixel boxes, pairing the two
    // lists row by row.
    int row = 0;
    for (const Item& it : kLeft) {
        c.*it.box = text_box(box, QString::fromUtf8(it.name), -1, 140);
        grid->addWidget(caption(box, QString::fromUtf8(it.label)), row, 0);
        grid->addWidget(c.*it.box, row++, 1);
    }
    row = 0;
    for (const Item& it : kRight) {
        c.*it.box = text_box(box, QString::fromUtf8(it.name), -1, 80);
        grid->addWidget(caption(box, QString::fromUtf8(it.label)), row, 2);
        grid->addWidget(c.*it.box, row++, 3);
    }
    return box;
}

QGroupBox* freeze(CtrlControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("输出冻结与输出保持"), parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(caption(box, QStringLiteral("冻结值")), 1, 0);
    // Ten columns: indices 0 and 1 are headed Q0 and Q1, and indices 2..9 are AQ0..AQ7 (i - 2), so
    // for example i = 5 is headed AQ3 and fills txt_freeze[5].
    for (int i = 0; i < 10; ++i) {
        const QString head = i < 2 ? QStringLiteral("Q%1").arg(i) : QStringLiteral("AQ%1").arg(i - 2);
        grid->addWidget(caption(box, head), 0, i + 1, Qt::AlignHCenter);
        c.txt_freeze[static_cast<size_t>(i)] = text_box(box, QStringLiteral("txt_freeze"), i, 56);
        grid->addWidget(c.txt_freeze[static_cast<size_t>(i)], 1, i + 1);
    }
    return box;
}

QGroupBox* vkeep(CtrlControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("V区保持"), parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(caption(box, QStringLiteral("偏移地址")), 1, 0);
    grid->addWidget(caption(box, QStringLiteral("保持长度")), 2, 0);
    // Ten segments: the offset addresses fill row 1 and the lengths row 2, both read-only, under
    // the segment heading in row 0.
    for (int h = 0; h < 10; ++h) {
        const auto i = static_cast<size_t>(h);
        grid->addWidget(caption(box, QStringLiteral("%1段").arg(h)), 0, h + 1, Qt::AlignHCenter);
        c.txt_VKeepAddr[i] = text_box(box, QStringLiteral("txt_VKeepAddr"), h, 56);
        c.txt_VKeepLen[i] = text_box(box, QStringLiteral("txt_VKeepLen"), h, 56);
        c.txt_VKeepAddr[i]->setReadOnly(true);
        c.txt_VKeepLen[i]->setReadOnly(true);
        grid->addWidget(c.txt_VKeepAddr[i], 1, h + 1);
        grid->addWidget(c.txt_VKeepLen[i], 2, h + 1);
    }
    return box;
}

QGroupBox* slaves(CtrlControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("AQ、DQ扫描时间 与 资源单独命令映射配置"), parent);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->setAlignment(Qt::AlignTop);
    const QString heads[] = {QStringLiteral("AQDQ扫描时间"), QStringLiteral("AI"), QStringLiteral("AQ"),
                             QStringLiteral("DI"), QStringLiteral("DQ")};
    for (int h = 0; h < 5; ++h) grid->addWidget(caption(box, heads[h]), 0, h + 1, Qt::AlignHCenter);
    // Sixteen slave rows start at row 1 below the headings: column 1 holds the scan time, and
    // columns 2..5 hold the AI, AQ, DI and DQ boxes in the same order as heads.
    for (int s = 0; s < 16; ++s) {
        const auto i = static_cast<size_t>(s);
        grid->addWidget(caption(box, QStringLiteral("%1从设备").arg(s)), s + 1, 0);
        c.txt_SlaveADQ[i] = text_box(box, QStringLiteral("txt_SlaveADQ"), s, 80);
        grid->addWidget(c.txt_SlaveADQ[i], s + 1, 1);
        // The boxes have no text; the column heading above gives their meaning.
        c.ck_ai[i] = check(box, {}, QStringLiteral("ck_ai"), s);
        c.ck_aq[i] = check(box, {}, QStringLiteral("ck_aq"), s);
        c.ck_di[i] = check(box, {}, QStringLiteral("ck_di"), s);
        c.ck_dq[i] = check(box, {}, QStringLiteral("ck_dq"), s);
        int col = 2;
        for (QCheckBox* b : {c.ck_ai[i], c.ck_aq[i], c.ck_di[i], c.ck_dq[i]}) grid->addWidget(b, s + 1, col++, Qt::AlignHCenter);
    }
    return box;
}

}  // namespace

// Creates the page window, then a top row of read and write buttons that read_write_row stores in
// c and connects to bt_readCtrl_Click and bt_writeCtrl_Click. Below it, the settings, output
// freeze, V-area hold and check code go in the left column and the slave table in the right.
PageWindow* build_ctrl_window(App& app, QWidget* owner, CtrlControls& c) {
    auto* w = new PageWindow(owner, QStringLiteral("Form_Ctrl"), QStringLiteral("控制信息"), true);
    auto* outer = new QVBoxLayout(w->body());
    auto* top = read_write_row(w, app, c.bt_readCtrl, QStringLiteral("bt_readCtrl"), bt_readCtrl_Click, c.bt_writeCtrl,
                               QStringLiteral("bt_writeCtrl"), bt_writeCtrl_Click);
    top->addStretch(1);
    outer->addLayout(top);

    // Two columns, so the page fits a 1280-pixel-wide screen: the settings, the output
    // freeze, the V-area hold and the check code on the left, the slave table on the right.
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(choices(c, w));
    left->addWidget(informations(c, w));
    left->addWidget(freeze(c, w));
    left->addWidget(vkeep(c, w));
    auto* check_box = new QGroupBox(QStringLiteral("指令校验码"), w);
    auto* check_row = new QHBoxLayout(check_box);
    c.txt_fbdCheck = text_box(check_box, QStringLiteral("txt_fbdCheck"));
    // The check code field is read-only.
    c.txt_fbdCheck->setReadOnly(true);
    check_row->addWidget(c.txt_fbdCheck);
    left->addWidget(check_box);
    auto* right = new QVBoxLayout;
    right->addWidget(slaves(c, w));
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    outer->addLayout(columns);

    return w;
}

}  // namespace mxa::ui
