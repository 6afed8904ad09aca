// The window of the slave forwarding map page Form_Resend_Slave ("从设备转发映射表").
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/slave_map_page.h"
#include "ui/page_window.h"
#include "ui/page_windows.h"
#include "ui/widgets.h"

namespace mxa::ui {

// Row 0 holds the two column captions, so slave s sits in row s + 1, with txt_start and txt_end at
// index s. Slaves are numbered from 0, so the first caption is "从设备0". Apart from the read and
// write buttons, nothing is wired here.
PageWindow* build_slave_map_window(App& app, QWidget* owner, SlaveMapControls& c) {
    // A sizeable frame, unlike the other pages.
    auto* w = new PageWindow(owner, QStringLiteral("Form_Resend_Slave"), QStringLiteral("从设备转发映射表"), false);
    auto* outer = new QVBoxLayout(w->body());
    auto* top = read_write_row(w, app, c.bt_readSlave, QStringLiteral("bt_readSlave"), bt_readSlave_Click,
                               c.bt_writeSlave, QStringLiteral("bt_writeSlave"), bt_writeSlave_Click);
    top->addStretch(1);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    grid->addWidget(caption(w, QStringLiteral("起始地址")), 0, 1, Qt::AlignHCenter);
    grid->addWidget(caption(w, QStringLiteral("结束地址")), 0, 2, Qt::AlignHCenter);
    for (int s = 0; s < static_cast<int>(wire::kSlaveMapSlaves); ++s) {
        const auto i = static_cast<size_t>(s);
        grid->addWidget(caption(w, QStringLiteral("从设备%1").arg(s)), s + 1, 0);
        c.txt_start[i] = text_box(w, QStringLiteral("txt_start"), s);
        c.txt_end[i] = text_box(w, QStringLiteral("txt_end"), s);
        grid->addWidget(c.txt_start[i], s + 1, 1);
        grid->addWidget(c.txt_end[i], s + 1, 2);
    }
    outer->addLayout(grid);
    // The trailing stretch keeps the rows at the top when the window is enlarged.
    outer->addStretch(1);
    return w;
}

}  // namespace mxa::ui
