// The window of the SM area page Form_SM ("SM区信息"): seven columns of 20 labelled boxes.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/sm_page.h"
#include "ui/page_window.h"
#include "ui/page_windows.h"
#include "ui/widgets.h"

namespace mxa::ui {

// Value i goes to column i / 20 and row i % 20, so i = 25 lands in column 1, row 5. Each column
// takes three grid columns: the label at 3 * column, the box at 3 * column + 1 and the separator
// at 3 * column + 2. The labels are created without text.
PageWindow* build_sm_window(App& app, QWidget* owner, SmControls& c) {
    auto* w = new PageWindow(owner, QStringLiteral("Form_SM"), QStringLiteral("SM区信息"), true);
    auto* outer = new QVBoxLayout(w->body());
    auto* top = read_write_row(w, app, c.bt_readSM, QStringLiteral("bt_readSM"), bt_readSM_Click, c.bt_writeSM,
                               QStringLiteral("bt_writeSM"), bt_writeSM_Click);
    top->addStretch(1);
    outer->addLayout(top);

    constexpr int kRows = 20;
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (int i = 0; i < static_cast<int>(wire::kSmValues); ++i) {
        const int column = i / kRows;
        const int row = i % kRows;
        const auto k = static_cast<size_t>(i);
        c.lb_sm[k] = make_named(new QLabel(w), QStringLiteral("lb_sm"), i);
        c.txt_sm[k] = text_box(w, QStringLiteral("txt_sm"), i, 90);
        grid->addWidget(c.lb_sm[k], row, 3 * column);
        grid->addWidget(c.txt_sm[k], row, 3 * column + 1);
    }
    // Thin vertical lines between the columns.
    for (int column = 0; column < 6; ++column) {
        auto* line = new QFrame(w);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        grid->addWidget(line, 0, 3 * column + 2, kRows, 1);
    }
    outer->addLayout(grid);
    return w;
}

}  // namespace mxa::ui
