// The zero/full calibration editor driven by keys released in the main window (through
// its platform window, as a keyboard delivers them), whatever control has the focus.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "calib/zero_full_editor.h"
#include "core/command_stack.h"
#include "core/operation_ids.h"
#include "platform/controls.h"
#include "support/form_fixture.h"
#include "support/wait.h"

namespace mxa {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

struct Editor : ::testing::Test {
    Editor() {
        EXPECT_TRUE(test::wait_until([&] { return fx.form->windowHandle() != nullptr; }, 2000));
        for (int c = 0; c < 8; ++c) {
            cell(c)->setText(QString::number(500 + c));
            cell(11 + c)->setText(QString::number(10 + c));
            cell(22 + c)->setText(QString::number(90 + c));
        }
    }
    App& app() { return *fx.app; }
    QLineEdit* cell(int i) { return app().f.ChnlDis[static_cast<size_t>(i)]; }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(fx.form->windowHandle(), k, m); }
    // The cells shown as the current one.
    std::vector<int> marked() {
        std::vector<int> out;
        for (int first : {11, 22})
            for (int c = 0; c < 8; ++c)
                if (back_color(cell(first + c)) == kBlue) out.push_back(first + c);
        return out;
    }
    std::vector<bool> editing_buttons() {
        const auto& f = app().f;
        return {f.cmdZFSave->isEnabled(), f.cmdZFCancel->isEnabled(), f.cmdLeft->isEnabled(), f.cmdRight->isEnabled(),
                f.cmdEnter->isEnabled()};
    }

    test::FormFixture fx;
};

const std::vector<bool> kAllOn(5, true), kAllOff(5, false);

TEST_F(Editor, F8TakesLiveValuesIntoZeroCellsAndTheArrowsWrapAround) {
    auto& st = app().st;
    app().f.cmdSetZero->setEnabled(true);
    app().f.cmdSetFull->setEnabled(true);
    key(Qt::Key_F8);
    EXPECT_EQ(st.ZFMode, 1);
    EXPECT_EQ(st.ZFChannel, 0);
    EXPECT_EQ(editing_buttons(), kAllOn);
    EXPECT_FALSE(app().f.cmdSetFull->isEnabled());
    EXPECT_TRUE(app().f.cmdSetZero->isEnabled());
    // The current cell shows without the focus (the cells keep refusing it).
    EXPECT_EQ(marked(), std::vector<int>{11});
    EXPECT_EQ(fore_color(cell(11)), kColorWhite);
    EXPECT_FALSE(cell(11)->hasFocus());
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("\"SetZFMode(Form1)\"")));

    key(Qt::Key_Return);
    EXPECT_EQ(cell(11)->text(), QStringLiteral("500"));
    key(Qt::Key_Left);
    EXPECT_EQ(st.ZFChannel, 7);
    EXPECT_EQ(marked(), std::vector<int>{18});
    EXPECT_EQ(back_color(cell(11)), kColorWhite);
    EXPECT_EQ(fore_color(cell(11)), kBlack);
    cell(7)->clear();
    QTest::keyClick(fx.form->windowHandle(), Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(cell(18)->text(), QString());  // copied unchanged, also when empty
    key(Qt::Key_Right);
    EXPECT_EQ(st.ZFChannel, 0);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(12)->text(), QStringLiteral("501"));
    EXPECT_EQ(cell(23)->text(), QStringLiteral("91"));  // the full-scale row is untouched

    // The button does what the key does.
    QTest::mouseClick(app().f.cmdRight, Qt::LeftButton);
    EXPECT_EQ(st.ZFChannel, 2);
    QTest::mouseClick(app().f.cmdEnter, Qt::LeftButton);
    EXPECT_EQ(cell(13)->text(), QStringLiteral("502"));
    EXPECT_EQ(st.CmdTop, 0);  // nothing queued, nothing sent
}

TEST_F(Editor, F9SwitchesToFullScalePointsAndModifiersAreIgnored) {
    auto& st = app().st;
    key(Qt::Key_F8, Qt::ControlModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(st.ZFChannel, 1);
    key(Qt::Key_F9);
    EXPECT_EQ(st.ZFMode, 2);
    EXPECT_EQ(st.ZFChannel, 0);
    EXPECT_FALSE(app().f.cmdSetZero->isEnabled());
    EXPECT_FALSE(app().f.cmdSetFull->isEnabled());
    EXPECT_EQ(marked(), std::vector<int>{22});
    key(Qt::Key_Return);
    EXPECT_EQ(cell(22)->text(), QStringLiteral("500"));
    EXPECT_EQ(cell(11)->text(), QStringLiteral("10"));

    // Esc cancels: the copied text stays, nothing is queued.
    key(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(st.ZFMode, 0);
    EXPECT_EQ(editing_buttons(), kAllOff);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(cell(22)->text(), QStringLiteral("500"));
    EXPECT_EQ(st.CmdTop, 0);
    EXPECT_TRUE(fx.form->isVisible());
}

TEST_F(Editor, F2AsksAndQueuesTheWriteAboveItsReadBack) {
    auto& st = app().st;
    key(Qt::Key_F8);
    key(Qt::Key_Right);
    key(Qt::Key_Return);

    fx.dialogs.answers = {MsgResult::No};
    key(Qt::Key_F2);
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral("确实要保存零点？"));
    EXPECT_EQ(fx.dialogs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(fx.dialogs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(fx.dialogs.shown[0].title, app().title);
    EXPECT_EQ(st.ZFMode, 1);
    EXPECT_EQ(st.CmdTop, 0);

    // A cell that does not convert: logged, nothing queued, still editing.
    cell(15)->setText(QStringLiteral("x"));
    st.ZeroData.fill(-1);
    key(Qt::Key_F2);
    EXPECT_EQ(st.ZFMode, 1);
    EXPECT_EQ(st.CmdTop, 0);
    EXPECT_EQ(st.ZeroData[3], 13);
    EXPECT_EQ(st.ZeroData[4], -1);
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("\"cmdZFSave_Click(Form1)\"")));

    cell(15)->setText(QStringLiteral("14"));
    key(Qt::Key_F2);
    EXPECT_EQ(st.ZFMode, 0);
    EXPECT_EQ(st.ZFChannel, 0);
    EXPECT_EQ(editing_buttons(), kAllOff);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(st.CmdTop, 2);
    EXPECT_EQ(top_cmd(st), sop::OpWriteZero);
    EXPECT_EQ(st.CmdQueue[1], sop::OpReadZero);
    EXPECT_EQ((std::vector<int32_t>(st.ZeroData.begin(), st.ZeroData.begin() + 8)),
              (std::vector<int32_t>{10, 501, 12, 13, 14, 15, 16, 17}));

    // Full-scale points queue their own pair.
    key(Qt::Key_F9);
    key(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.shown.back().prompt, QStringLiteral("确实要保存满度？"));
    EXPECT_EQ(st.CmdTop, 4);
    EXPECT_EQ(top_cmd(st), sop::OpWriteFull);
    EXPECT_EQ(st.CmdQueue[3], sop::OpReadFull);
}

TEST_F(Editor, OutsideEditingOnlyEscActsAndItClosesTheWindow) {
    auto& f = app().f;
    // Typing in a box does not keep the keys from the window.
    fx.form->findChild<QTabWidget*>(QStringLiteral("tabAreas"))->setCurrentIndex(0);
    f.txtSeries->setEnabled(true);
    f.txtSeries->setFocus();
    ASSERT_TRUE(test::wait_until([&] { return f.txtSeries->hasFocus(); }, 1000));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F2, Qt::Key_Left, Qt::Key_Right}) key(k);
    EXPECT_EQ(cell(11)->text(), QStringLiteral("10"));
    EXPECT_EQ(app().st.ZFChannel, 0);
    EXPECT_TRUE(fx.dialogs.shown.empty());
    EXPECT_TRUE(marked().empty());

    // F7 is the set-parameters command, in every mode.
    int set_para = 0;
    app().hooks.cmdSetPara_Click = [&] { ++set_para; };
    key(Qt::Key_F7);
    key(Qt::Key_F8);
    key(Qt::Key_F7);
    EXPECT_EQ(set_para, 2);
    // F8 brings the grid into view.
    EXPECT_TRUE(cell(11)->isVisible());
    // The release of a key pressed elsewhere (the Esc that closed a message box) is not
    // a key of this window.
    QTest::keyRelease(fx.form->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(app().st.ZFMode, 1);
    key(Qt::Key_Escape);
    EXPECT_EQ(app().st.ZFMode, 0);
    QTest::keyRelease(fx.form->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(fx.form->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(fx.form->isVisible());
}

}  // namespace
}  // namespace mxa
