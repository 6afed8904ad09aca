/*
 * Builds the slave-device table window, placing every control at a position given in twips that is
 * converted to pixels. The constructor creates the five column headings, two ruled lines,
 * kSlaveRows rows of address, type list, format list, scan period and scan function number, and
 * the write and exit buttons. Each row's five fields and the write button start disabled. Every
 * edit in a row reports to SlaveTable::row_changed with its row and column.
 * install_slave_table_window gives install_slave_table a factory that creates the window and
 * returns its controls, and it ties the main window's show button to the table. Closing the window
 * calls Form_Unload, then the window is deleted.
 */
#include "ui/slave_info_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/app.h"
#include "pages/slave_table.h"
#include "ui/naming.h"

namespace mxa {

namespace {

// The layout is given in twips: 15 to the pixel at 96 dots per inch.
int px(int twips) { return twips / 15; }

const QColor kFace(212, 208, 200);

// Converts position and size alike by integer division. For example, a width of 1815 twips becomes
// 121 pixels.
template <class W>
W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

// Every typed list gets the same height, 330 twips (22 pixels), and the same font; only the
// position and width vary.
QComboBox* typed_list(QWidget* parent, const QString& name, int r, int left, int top, int width) {
    auto* box = place(named(new QComboBox(parent), name, r), left, top, width, 330);
    // A list whose text field also takes typing; a typed text is not added to the list.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Typing is no choice of an entry: the field completes nothing, and an edit that ends
    // (focus leaving, Enter) selects no entry, so it marks no row. The writer takes the
    // entry that the text names.
    box->setCompleter(nullptr);
    // Calling disconnect with a null method removes every connection from these two signals of the
    // line edit whose receiver is the box itself.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.5);
    box->setFont(font);
    return box;
}

}  // namespace

// The fixed size of 7920 by 6675 twips is 528 by 445 pixels. Because of WA_DeleteOnClose, closing
// the window deletes it. c_.SlaveInfoForm points back to this window for code that only holds the
// controls.
SlaveInfoForm::SlaveInfoForm(SlaveTable& table, QWidget* main) : QWidget(main, Qt::Window), table_(table) {
    named(this, QStringLiteral("SlaveInfoForm"));
    setWindowTitle(QStringLiteral("从设备基本信息"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(7920), px(6675));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFace);
    setPalette(pal);
    setAutoFillBackground(true);
    c_.SlaveInfoForm = this;

    // The second value of each pair is the heading's left edge in twips. adjustSize then sizes
    // each label to its text, replacing the 1200-twip width.
    const std::pair<const char*, int> headers[] = {
        {"设备地址", 1320}, {"从设备类型", 2520}, {"从设备通信格式", 4080}, {"扫描周期", 5880}, {"扫描功能号", 6840}};
    for (int i = 0; i < 5; ++i) {
        auto* l = place(named(new QLabel(QString::fromUtf8(headers[i].first), this),
                              QStringLiteral("Label%1").arg(i + 1)),
                        headers[i].second, 120, 1200, 240);
        l->adjustSize();
    }
    auto* hline = place(new QFrame(this), 0, 315, 7920, 30);
    hline->setFrameShape(QFrame::HLine);
    // The vertical line runs from the horizontal rule at 315 down to 6120, where the buttons
    // begin.
    auto* vline = place(new QFrame(this), 1200, 315, 30, 6120 - 315);
    vline->setFrameShape(QFrame::VLine);

    for (int r = 0; r < kSlaveRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        // Rows lie 360 twips (24 pixels) apart, starting at 360; row 1 therefore sits at 720
        // twips, or 48 pixels.
        const int top = 360 + 360 * r;
        c_.Label6[i] = place(named(new QLabel(QStringLiteral("号从设备"), this), QStringLiteral("Label6"), r), 120,
                             top, 1095, 300);
        c_.txtAddr[i] = place(named(new QLineEdit(this), QStringLiteral("txtAddr"), r), 1320, top, 600, 300);
        c_.ComboSlave[i] = typed_list(this, QStringLiteral("ComboSlave"), r, 2040, top, 1815);
        c_.ComboCommType[i] = typed_list(this, QStringLiteral("ComboCommType"), r, 3960, top, 1695);
        c_.txtScanTime[i] = place(named(new QLineEdit(this), QStringLiteral("txtScanTime"), r), 5760, top, 975, 300);
        c_.txtScanNo[i] = place(named(new QLineEdit(this), QStringLiteral("txtScanNo"), r), 6840, top, 975, 300);
        for (QWidget* w : std::initializer_list<QWidget*>{c_.txtAddr[i], c_.ComboSlave[i], c_.ComboCommType[i],
                                                         c_.txtScanTime[i], c_.txtScanNo[i]})
            w->setEnabled(false);

        using C = SlaveTable::Column;
        SlaveTable* t = &table_;
        // Each lambda captures the table pointer and its own row r by value, so every field
        // reports its own row.
        connect(c_.txtAddr[i], &QLineEdit::textChanged, this, [t, r] { t->row_changed(r, C::Addr); });
        connect(c_.txtScanTime[i], &QLineEdit::textChanged, this, [t, r] { t->row_changed(r, C::ScanTime); });
        connect(c_.txtScanNo[i], &QLineEdit::textChanged, this, [t, r] { t->row_changed(r, C::ScanNo); });
        // A selection of an entry, by the program or by the engineer; typing is none.
        connect(c_.ComboSlave[i], &QComboBox::currentIndexChanged, this, [t, r](int index) {
            // An index of -1, meaning no entry is selected, is not reported.
            if (index >= 0) t->row_changed(r, C::Slave);
        });
        connect(c_.ComboCommType[i], &QComboBox::currentIndexChanged, this, [t, r](int index) {
            if (index >= 0) t->row_changed(r, C::CommType);
        });
    }
    c_.Command1 = place(named(new QPushButton(QStringLiteral("写入"), this), QStringLiteral("Command1")), 4680, 6120,
                        1575, 495);
    c_.Command2 = place(named(new QPushButton(QStringLiteral("退出"), this), QStringLiteral("Command2")), 6240, 6120,
                        1575, 495);
    c_.Command1->setEnabled(false);
    // c_.CheckTimer points into this window, so it stays valid only as long as the window does.
    // Each tick of the timer runs CheckTimer_Timer on the table.
    c_.CheckTimer = &check_timer_;
    SlaveTable* t = &table_;
    connect(c_.Command1, &QPushButton::clicked, this, [t] { t->Command1_Click(); });
    connect(c_.Command2, &QPushButton::clicked, this, [t] { t->Command2_Click(); });
    check_timer_.onTimer = [t] { t->CheckTimer_Timer(); };

    // Centred on the screen when first shown.
    if (const QScreen* screen = main ? main->screen() : nullptr)
        move(screen->availableGeometry().center() - rect().center());
}

// The table's Form_Unload runs first, and only then is the close accepted; after that,
// WA_DeleteOnClose deletes the window.
void SlaveInfoForm::closeEvent(QCloseEvent* e) {
    table_.Form_Unload();
    e->accept();
}

std::shared_ptr<SlaveTable> install_slave_table_window(App& app, QWidget* main) {
    // Each call of the factory creates a new window owned by main and hands the table that
    // window's controls.
    auto table = install_slave_table(app, [main](SlaveTable& t) {
        auto* form = new SlaveInfoForm(t, main);
        return &form->controls();
    });
    // The lambda holds its own copy of the shared pointer, so the table lives at least as long as
    // this connection. The connection ends with main.
    QObject::connect(app.f.btSlaveShow, &QPushButton::clicked, main, [table] { table->btSlaveShow_Click(); });
    return table;
}

}  // namespace mxa
