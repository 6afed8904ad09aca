// The slave-device table against the simulated device on both links: the table fills
// from the device, a lost read leaves only its own row empty, the rows edited and
// written arrive each under its own slave number and change exactly those records, and a
// parameter write that replaces the stack during the read releases the window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "files/image_commands.h"
#include "sim/slave_records.h"
#include "support/sim_window.h"
#include "ui/slave_info_form.h"

namespace mxa {
namespace {

using test::wait_until;

template <class Window>
struct SlaveTableRun : Window {
    SlaveInfoForm* form() { return this->fx->form->template findChild<SlaveInfoForm*>(QStringLiteral("SlaveInfoForm")); }
    SlaveInfoControls& c() { return form()->controls(); }
    QStringList row(size_t r) {
        return {c().txtAddr[r]->text(), c().ComboSlave[r]->currentText(), c().ComboCommType[r]->currentText(),
                c().txtScanTime[r]->text(), c().txtScanNo[r]->text()};
    }
    static void type_into(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    // Reads the table with slave 7's read lost, then edits rows 2, 5 and 9 and writes them.
    void read_edit_write() {
        this->state.slave_table.mute_slaves = {7};
        const auto before = this->state.slave_table.slaves;
        QTest::mouseClick(this->f().btSlaveShow, Qt::LeftButton);
        ASSERT_NE(form(), nullptr);
        // The window opens when the last read is answered, whatever became of slave 7's.
        ASSERT_TRUE(wait_until([&] { return form()->isEnabled(); }, 20000));
        EXPECT_EQ(row(0), (QStringList{"1", "MXA6300", "ModbusRTU", "1000", "3"}));
        EXPECT_EQ(row(1), (QStringList{"2", "KVR2000", "ModbusASCII", "500", "4"}));
        EXPECT_EQ(row(3), (QStringList{"7", "错误！", "ModbusRTU", "200", "3"}));
        EXPECT_EQ(row(7), (QStringList{"", "", "", "", ""}));
        EXPECT_EQ(row(8), (QStringList{"0", "未配置设备", "", "0", "0"}));
        EXPECT_FALSE(c().Command1->isEnabled());

        type_into(c().txtAddr[2], "12");
        c().ComboSlave[5]->setCurrentIndex(10);  // "MXA6300"
        type_into(c().txtScanTime[9], "750");
        this->set_mark();
        QTest::mouseClick(c().Command1, Qt::LeftButton);
        const auto& written = this->state.slave_table.written;
        ASSERT_TRUE(wait_until([&] { return written.size() >= 5 && this->app().st.CmdTop == 0; }, 15000));
        EXPECT_TRUE(this->shows("写从设备信息成功", 3000));
        EXPECT_EQ(written, (std::vector<uint8_t>{2, 5, 9, 9, 9}));

        auto expected = before;
        expected[2].address = 12;
        expected[5].type = 11;
        expected[9].period = 750;
        EXPECT_EQ(this->state.slave_table.slaves, expected);
        EXPECT_TRUE(this->fx->dialogs.shown.empty());
        EXPECT_TRUE(this->fx->log_text().isEmpty()) << this->fx->log_text().toStdString();
    }

    // " 查看从设备", three records in, then `replace` (a command that replaces the stack):
    // the reads still queued never go out, and the window is released at once, as by the
    // last read's reply; the parameter write then runs to its end.
    template <class Replace>
    void replaced_while_reading(Replace replace) {
        ASSERT_TRUE(wait_until([&] { return this->window_filled() && this->app().st.CmdTop == 0; }, 20000));
        QTest::mouseClick(this->f().btSlaveShow, Qt::LeftButton);
        ASSERT_NE(form(), nullptr);
        ASSERT_TRUE(wait_until([&] { return !c().txtAddr[2]->text().isEmpty(); }, 10000));
        ASSERT_FALSE(form()->isEnabled());
        this->set_mark();
        replace();
        EXPECT_TRUE(wait_until([&] { return form()->isEnabled(); }, 1000));
        EXPECT_FALSE(c().CheckTimer->isEnabled());
        ASSERT_TRUE(wait_until([&] { return this->app().st.CmdTop == 0; }, 15000));
        EXPECT_TRUE(this->shows("正在设置系统信息，请稍候", 0));
        EXPECT_TRUE(form()->isEnabled());
        EXPECT_TRUE(c().txtAddr[15]->text().isEmpty());
        EXPECT_TRUE(this->fx->dialogs.shown.empty());
    }
};

struct SlaveTableSerial : ::testing::Test, SlaveTableRun<test::SerialSimWindow> {};
struct SlaveTableNetwork : ::testing::Test, SlaveTableRun<test::NetworkSimWindow> {};

TEST_F(SlaveTableSerial, ReadEditAndWriteTheTable) {
    start();
    ASSERT_TRUE(shows("读AQ通道类型成功", 15000));
    read_edit_write();
}

TEST_F(SlaveTableSerial, F7WhileTheTableIsReadReleasesTheWindow) {
    start();
    replaced_while_reading([&] { key(Qt::Key_F7); });
}

// "导入并下载" is greyed once a device's parameters show: its handler runs as the program
// would run it, on an image saved from the window.
TEST_F(SlaveTableSerial, ImportAndDownloadWhileTheTableIsReadReleasesTheWindow) {
    start();
    const QString image = fx->dir.filePath(QStringLiteral("p.qmz"));
    replaced_while_reading([&] {
        fx->dialogs.files.push_back(image);
        cmdSave_Click(app());
        ASSERT_EQ(f().Text2->text(), QStringLiteral("信息存盘成功"));
        f().txtISOAddr->setText(image);
        ReadTxtAndDown_Click(app());
    });
}

TEST_F(SlaveTableNetwork, AChannelEnableClickWhileTheTableIsReadReleasesTheWindow) {
    start_and_select();
    replaced_while_reading([&] { QTest::mouseClick(f().cmdChnlEnable[0], Qt::LeftButton); });
}

TEST_F(SlaveTableNetwork, ReadEditAndWriteTheTable) {
    start_and_select();
    ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && !app().f.txtDeviceType->text().isEmpty(); }, 20000));
    read_edit_write();
}

}  // namespace
}  // namespace mxa
