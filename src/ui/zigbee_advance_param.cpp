/*
 * Builds the modal timing dialog and passes its result back to the main window through the hidden
 * box Text5. "确定" sets Text5 to "1" only after timing_refusal accepts the four texts, while "取消"
 * and Esc set it to "0"; both hide the dialog rather than destroy it. Cmd_Advance_Click creates
 * the dialog on first use, fills the four boxes from the stored Zigbee set and runs it. On "1" it
 * stores the values and calls the Zigbee write. A close through the title bar is recorded in
 * closed_with_box_, and the caller then deletes the dialog.
 */
#include "ui/zigbee_advance_param.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app.h"
#include "pages/zigbee_param.h"
#include "pages/zigbee_timing.h"
#include "platform/dialogs.h"
#include "ui/widgets.h"

namespace mxa {

using namespace ui;

ZigbeeAdvanceParam::ZigbeeAdvanceParam(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    named(this, QStringLiteral("ZigbeeAdvanceParam"));
    setWindowTitle(QStringLiteral("Zigbee高级参数配置"));
    setModal(true);

    auto* col = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QStringLiteral("高级参数"), this), QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    static const char* const kLabels[4] = {"读时间间隔", "写时间间隔", "最大等待时间", "在线自检时间"};
    for (int i = 0; i < 4; ++i) {
        // Intervals in the left column (read above write), the two times in the right one.
        const int row = i % 2;
        // For i 0..3, (row, column) is (0,0), (1,0), (0,2), (1,2): captions go in columns 0 and 2,
        // with their boxes beside them.
        const int column = (i / 2) * 2;
        Text[static_cast<size_t>(i)] = text_box(Frame1, QStringLiteral("Text%1").arg(i + 1), -1, 80);
        grid->addWidget(caption(Frame1, QString::fromUtf8(kLabels[i])), row, column);
        grid->addWidget(Text[static_cast<size_t>(i)], row, column + 1);
    }
    col->addWidget(Frame1);

    Cmd_Ok = button(this, QStringLiteral("确定"), QStringLiteral("Cmd_Ok"));
    Cmd_Cancel = button(this, QStringLiteral("取消"), QStringLiteral("Cmd_Cancel"));
    Cmd_Ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Cmd_Ok);
    buttons->addWidget(Cmd_Cancel);
    col->addLayout(buttons);

    Text5 = text_box(this, QStringLiteral("Text5"));
    Text5->setVisible(false);

    // setText emits textChanged, so the values that Cmd_Advance_Click writes into the boxes also
    // pass through Text_Change.
    for (int i = 0; i < 4; ++i)
        connect(Text[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this, i] { Text_Change(i); });
    connect(Cmd_Ok, &QPushButton::clicked, this, [this] { Cmd_Ok_Click(); });
    connect(Cmd_Cancel, &QPushButton::clicked, this, [this] { Cmd_Cancel_Click(); });
    Form_Load();
}

void ZigbeeAdvanceParam::Form_Load() { Text5->setText(QStringLiteral("0")); }

void ZigbeeAdvanceParam::Text_Change(int box) {
    QLineEdit* edit = Text[static_cast<size_t>(box)];
    const QString typed = edit->text();
    const TimingBoxCheck check = check_timing_box(box, typed);
    if (check.message) app_.dialogs.MsgBox(*check.message, MsgButtons::Ok, MsgIcon::None, app_.title);
    // Replaced only while it still holds what was checked.
    if (check.replacement && edit->text() == typed) edit->setText(*check.replacement);
}

void ZigbeeAdvanceParam::Cmd_Ok_Click() {
    const ZigbeeTimingTexts texts{Text[0]->text(), Text[1]->text(), Text[2]->text(), Text[3]->text()};
    if (const std::optional<QString> refusal = timing_refusal(texts)) {
        app_.dialogs.MsgBox(*refusal, MsgButtons::Ok, MsgIcon::None, app_.title);
        return;
    }
    // Reached only when the check passes; a refused "确定" leaves Text5 as it was and the dialog
    // still shown.
    Text5->setText(QStringLiteral("1"));
    hide();
}

void ZigbeeAdvanceParam::Cmd_Cancel_Click() {
    Text5->setText(QStringLiteral("0"));
    hide();
}

void ZigbeeAdvanceParam::reject() {
    Cmd_Cancel_Click();
    // Cmd_Cancel_Click runs first, so Text5 already reads "0" when QDialog::reject ends exec().
    QDialog::reject();
}

void ZigbeeAdvanceParam::closeEvent(QCloseEvent* e) {
    // Never reset to false in this class, so once set it stays set until the caller deletes the
    // dialog.
    closed_with_box_ = true;
    QDialog::closeEvent(e);
}

void Cmd_Advance_Click(App& app, QPointer<ZigbeeAdvanceParam>& dialog, QWidget* parent) {
    app.trap("Cmd_Advance_Click(Form1)", [&] {
        if (!dialog) dialog = new ZigbeeAdvanceParam(app, parent);
        const ZigbeeTimingTexts shown = timing_texts(app.st.Zigbee);
        for (size_t i = 0; i < shown.size(); ++i) dialog->Text[i]->setText(shown[i]);
        dialog->exec();
        // Closed with its close box: gone, and the next use starts afresh; a cancel.
        if (dialog->closedWithBox()) {
            // The pointer is cleared now, so the next click's !dialog test builds a fresh dialog.
            dialog->deleteLater();
            dialog = nullptr;
            return;
        }
        if (dialog->Text5->text() != QStringLiteral("1")) return;
        const ZigbeeTimingTexts texts{dialog->Text[0]->text(), dialog->Text[1]->text(), dialog->Text[2]->text(),
                                      dialog->Text[3]->text()};
        // Stored before the write's checks: a write refused by them keeps the values for the
        // next one that passes.
        store_timing(app.st.Zigbee, timing_values(texts));
        Cmd_WritezParam_Click(app);
    });
}

}  // namespace mxa
