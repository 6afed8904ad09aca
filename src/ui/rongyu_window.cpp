// The window of the redundancy page Form_Rongyu ("冗余信息"): the basic settings, the 38
// backup-area boxes seven to a row, and the slave grid in two ruled bands of eight.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/page_book.h"
#include "pages/rongyu_page.h"
#include "platform/controls.h"
#include "ui/page_window.h"
#include "ui/page_windows.h"
#include "ui/widgets.h"

namespace mxa::ui {

namespace {

// The start box is a ReadGreyedCheckBox with a third state turned on, so besides checked and
// unchecked it can also show the partial state. The three lists follow it in one row, each after
// its caption.
QGroupBox* basics(RongyuControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("基本信息"), parent);
    auto* row = new QHBoxLayout(box);
    c.ck_rongyu = named(new ReadGreyedCheckBox(QStringLiteral("冗余启动"), box), QStringLiteral("ck_rongyu"));
    c.ck_rongyu->setTristate(true);
    c.cb_rongyuType = list_box(box, QStringLiteral("cb_rongyuType"));
    c.cb_rongyuRole = list_box(box, QStringLiteral("cb_rongyuRole"));
    c.cb_rongyuLevel = list_box(box, QStringLiteral("cb_rongyuLevel"));
    row->addWidget(c.ck_rongyu);
    row->addWidget(caption(box, QStringLiteral("冗余类型")));
    row->addWidget(c.cb_rongyuType);
    row->addWidget(caption(box, QStringLiteral("设备角色")));
    row->addWidget(c.cb_rongyuRole);
    row->addWidget(caption(box, QStringLiteral("容错级别")));
    row->addWidget(c.cb_rongyuLevel);
    return box;
}

// One counter n, shared by both loops, places the boxes in reading order seven to a row. The
// ch_keepArea1 boxes continue from where the ch_keepArea0 boxes stopped. For example, if
// ch_keepArea0 held 10 boxes, the first ch_keepArea1 box would get n = 10 and go to row 1, column
// 3. Object names restart at index 0 for each array.
QGroupBox* areas(RongyuControls& c, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("冗余备份区配置"), parent);
    auto* grid = new QGridLayout(box);
    int n = 0;
    const auto place = [&](QCheckBox* b) {
        grid->addWidget(b, n / 7, n % 7);
        ++n;
    };
    // The captions come from rongyu_areas0() and rongyu_areas1(), indexed by i. Each of those
    // lists must therefore hold at least as many entries as its array of boxes.
    for (size_t i = 0; i < c.ch_keepArea0.size(); ++i) {
        c.ch_keepArea0[i] = make_named(new QCheckBox(QString::fromUtf8(rongyu_areas0()[i]), box),
                                       QStringLiteral("ch_keepArea0"), static_cast<int>(i));
        place(c.ch_keepArea0[i]);
    }
    for (size_t i = 0; i < c.ch_keepArea1.size(); ++i) {
        c.ch_keepArea1[i] = make_named(new QCheckBox(QString::fromUtf8(rongyu_areas1()[i]), box),
                                       QStringLiteral("ch_keepArea1"), static_cast<int>(i));
        place(c.ch_keepArea1[i]);
    }
    return box;
}

// Slaves first..first+7 as a ruled table: a column per slave, a row per field.
QFrame* band(RongyuControls& c, QWidget* parent, int first) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(1);
    static const char* const kRows[] = {"冗余系统启动标志", "活动串口启动使能", "活动无线启动使能", "备份串口启动使能",
                                        "备份无线启动使能", "最大容错次数",     "切换时间",         "冗余系统通讯地址"};
    for (int r = 0; r < 8; ++r) {
        QLabel* head = caption(frame, QString::fromUtf8(kRows[r]));
        set_bold(head, true);
        grid->addWidget(head, r + 1, 0);
    }
    for (int col = 0; col < 8; ++col) {
        const int s = first + col;
        const auto i = static_cast<size_t>(s);
        // The caption uses s directly, without adding 1, so the first band starts with slave 0.
        QLabel* head = caption(frame, QStringLiteral("%1号从设备").arg(s));
        set_bold(head, true);
        grid->addWidget(head, 0, col + 1, Qt::AlignHCenter);
        c.cb_enabled[i] = list_box(frame, QStringLiteral("cb_enabled"), s);
        c.cb_aliveS[i] = list_box(frame, QStringLiteral("cb_aliveS"), s);
        c.cb_aliveZ[i] = list_box(frame, QStringLiteral("cb_aliveZ"), s);
        c.cb_deadS[i] = list_box(frame, QStringLiteral("cb_deadS"), s);
        c.cb_deadZ[i] = list_box(frame, QStringLiteral("cb_deadZ"), s);
        c.txt_maxError[i] = text_box(frame, QStringLiteral("txt_maxError"), s, 80);
        c.txt_switchTime[i] = text_box(frame, QStringLiteral("txt_switchTime"), s, 80);
        c.txt_rongyuAddr[i] = text_box(frame, QStringLiteral("txt_rongyuAddr"), s, 80);
        // This order must match kRows. Control r of the column goes under caption r, so cb_enabled
        // sits beside the first caption and txt_rongyuAddr beside the last.
        QWidget* const column[] = {c.cb_enabled[i], c.cb_aliveS[i],    c.cb_aliveZ[i],     c.cb_deadS[i],
                                   c.cb_deadZ[i],   c.txt_maxError[i], c.txt_switchTime[i], c.txt_rongyuAddr[i]};
        for (int r = 0; r < 8; ++r) grid->addWidget(column[r], r + 1, col + 1);
    }
    return frame;
}

}  // namespace

// Stacks the read and write buttons with the basic settings, which take the row's spare width.
// Below them come the two selection buttons, the backup-area boxes, and the bands for slaves 0 to
// 7 and 8 to 15. The selection handlers receive only the PageBook, and their connections end with
// w.
PageWindow* build_rongyu_window(App& app, PageBook& book, QWidget* owner, RongyuControls& c) {
    auto* w = new PageWindow(owner, QStringLiteral("Form_Rongyu"), QStringLiteral("冗余信息"), true);
    auto* outer = new QVBoxLayout(w->body());
    auto* top = read_write_row(w, app, c.bt_readRongyu, QStringLiteral("bt_readRongyu"), bt_readRongyu_Click,
                               c.bt_writeRongyu, QStringLiteral("bt_writeRongyu"), bt_writeRongyu_Click);
    top->addWidget(basics(c, w), 1);
    outer->addLayout(top);

    auto* select = new QHBoxLayout;
    c.by_selAll = button(w, QStringLiteral("全选"), QStringLiteral("by_selAll"));
    c.bt_selNone = button(w, QStringLiteral("全否"), QStringLiteral("bt_selNone"));
    select->addWidget(c.by_selAll);
    select->addWidget(c.bt_selNone);
    select->addStretch(1);
    outer->addLayout(select);
    outer->addWidget(areas(c, w));
    outer->addWidget(band(c, w, 0));
    outer->addWidget(band(c, w, 8));

    PageBook* b = &book;
    QObject::connect(c.by_selAll, &QPushButton::clicked, w, [b] { by_selAll_Click(*b); });
    QObject::connect(c.bt_selNone, &QPushButton::clicked, w, [b] { bt_selNone_Click(*b); });
    return w;
}

}  // namespace mxa::ui
