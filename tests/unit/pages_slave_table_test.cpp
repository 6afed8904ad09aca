// The slave-device table without the simulator: the requests of " 查看从设备" and "写入" on
// both links, records placed in the rows they were asked for, the change rule (typed text
// in a list marks nothing), refused rows and refused pushes, "退出", the close box, the
// read time-out, and reads dropped by a stop or by a device change or loss.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/discovery.h"
#include "files/upgrade_procedure.h"
#include "pages/slave_table.h"
#include "platform/controls.h"
#include "support/link_fixture.h"
#include "support/pumping_dialogs.h"
#include "ui/form1.h"
#include "ui/slave_info_form.h"
#include "wire/serial_frame.h"

namespace mxa {
namespace {

using wire::Bytes;

const QColor kGreen(0, 255, 0);
const QColor kNeutral(212, 208, 200);

Bytes record(uint8_t n, uint8_t addr, uint8_t format, uint16_t type, uint16_t period, uint8_t scan_no) {
    return wire::encode_slave_record(
        {.number = n, .address = addr, .format = format, .type = type, .period = period, .scan_no = scan_no});
}

struct SlaveTableTest : ::testing::Test, test::LinkFixture {
    SlaveInfoForm* form() { return fx.form->findChild<SlaveInfoForm*>(QStringLiteral("SlaveInfoForm")); }
    SlaveInfoControls& c() { return form()->controls(); }
    SlaveTable& table() { return form()->table(); }
    size_t at(int r) { return static_cast<size_t>(r); }

    // " 查看从设备", then the records of rows as network replies to their own reads.
    void open_table() { f().btSlaveShow->click(); }
    void fill(int row, const Bytes& rec) { receive_read(10003, 14, 256 + row, rec); }
    // The table read: each of the sixteen reads sent on the link in use and answered.
    void fill_some() {
        open_table();
        const bool serial = app().serial_link_selected();
        for (int r = 0; r < 16; ++r) {
            Timer1_Timer(app());
            const Bytes rec = record(static_cast<uint8_t>(r), static_cast<uint8_t>(r + 1), 1, 11, 1000, 3);
            if (serial) {
                ASSERT_EQ(serial_request(9).size(), 9u);
                answer_serial(0x20, rec);
            } else {
                ASSERT_TRUE(request());
                answer_read(rec);
            }
        }
        ASSERT_EQ(app().st.CmdTop, 0);
    }
    QStringList row_texts(int r) {
        return {c().txtAddr[at(r)]->text(), c().ComboSlave[at(r)]->currentText(), c().ComboCommType[at(r)]->currentText(),
                c().txtScanTime[at(r)]->text(), c().txtScanNo[at(r)]->text()};
    }
    bool marked(int r) { return back_color(c().Label6[at(r)]) == kGreen; }
    // The serial request the last tick wrote, the whole frame.
    Bytes serial_request(size_t n) { return sent(n, 1000); }
    void answer_serial(uint8_t fc, const Bytes& payload) { receive_serial(wire::make_frame(fc, payload)); }

    // Keys typed into a text box or a list's text field, over what it held.
    void type_into(QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }
    // The window made the active one, so that focus moves between its controls.
    void activate_form() {
        form()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    }
};

TEST_F(SlaveTableTest, ANewWindowShowsItsCaptionsListsAndDisabledRows) {
    open_table();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("从设备基本信息"));
    EXPECT_EQ(c().Label6[0]->text(), QStringLiteral(" 0号从设备"));
    EXPECT_EQ(c().Label6[15]->text(), QStringLiteral(" 15号从设备"));
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(c().ComboSlave[at(r)]->count(), 17);
        EXPECT_EQ(c().ComboCommType[at(r)]->count(), 2);
        EXPECT_EQ(c().ComboSlave[at(r)]->currentIndex(), -1);
        EXPECT_FALSE(c().txtAddr[at(r)]->isEnabledTo(form()));
        EXPECT_FALSE(c().ComboSlave[at(r)]->isEnabledTo(form()));
    }
    EXPECT_EQ(c().ComboSlave[0]->itemText(0), QStringLiteral("KVR2000"));
    EXPECT_EQ(c().ComboSlave[0]->itemText(16), QStringLiteral("未配置设备"));
    EXPECT_FALSE(c().Command1->isEnabled());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_FALSE(form()->isEnabled());
    EXPECT_TRUE(f().Form1->isEnabled());
    EXPECT_EQ(c().CheckTimer->interval(), 5000);
    EXPECT_TRUE(c().CheckTimer->isEnabled());
    EXPECT_EQ(fx.app->f.Form1->findChild<QWidget*>(QStringLiteral("txtScanNo_15")), c().txtScanNo[15]);
}

TEST_F(SlaveTableTest, SerialReadsCarrySlaveNumbersAndFillTheirRows) {
    open_table();
    EXPECT_EQ(app().st.CmdTop, 16);
    for (uint8_t n = 0; n < 6; ++n) {
        Timer1_Timer(app());
        const Bytes req = serial_request(9);
        if (n == 0) {
            EXPECT_EQ(req, (Bytes{0x55, 0x55, 0x20, 0x00, 0x01, 0xB1, 0xCA, 0xAA, 0xAA}));
        } else if (n == 5) {
            EXPECT_EQ(req, (Bytes{0x55, 0x55, 0x20, 0x05, 0x01, 0xB2, 0x9A, 0xAA, 0xAA}));
        }
        EXPECT_EQ(status(), QStringLiteral("正在读从设备信息"));
        EXPECT_EQ(app().t.Timer2.interval(), 2000);
        // Slave 2's reply is lost: the next read still asks for slave 3, into row 3.
        if (n == 2) {
            Timer2_Timer(app());
            continue;
        }
        answer_serial(0x20, record(n, static_cast<uint8_t>(10 + n), 2, 7, 300, 4));
        EXPECT_EQ(status(), QStringLiteral("读从设备信息成功"));
        EXPECT_FALSE(c().CheckTimer->isEnabled());
    }
    EXPECT_EQ(row_texts(0), (QStringList{"10", "MXA6500", "ModbusASCII", "300", "4"}));
    EXPECT_TRUE(c().txtAddr[2]->text().isEmpty());
    EXPECT_EQ(c().txtAddr[3]->text(), QStringLiteral("13"));
    EXPECT_EQ(c().txtAddr[5]->text(), QStringLiteral("15"));
    EXPECT_FALSE(c().Command1->isEnabled());
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(marked(r)) << r;
}

TEST_F(SlaveTableTest, NetworkReadsWaitForTheirRepliesAndCarryTheirOffsets) {
    use_network();
    open_table();
    Timer1_Timer(app());
    const auto first = request();
    ASSERT_TRUE(first);
    EXPECT_EQ(std::tuple(first->index, first->sub, first->offset), std::tuple(10003, 14, 256));
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    EXPECT_EQ(app().t.Timer2.interval(), 2000);
    answer_read(record(0, 1, 1, 11, 1000, 3));
    EXPECT_EQ(status(), QStringLiteral("读从设备配置信息成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    Timer1_Timer(app());
    EXPECT_EQ(request()->offset, 257);
}

TEST_F(SlaveTableTest, RecordFieldsAsTheRowsShowThem) {
    open_table();
    struct Case {
        Bytes rec;
        QStringList shown;  // address, type, format, period, scan number
        bool type_enabled, format_enabled;
    };
    const Case cases[] = {
        {record(0, 5, 1, 11, 1000, 3), {"5", "MXA6300", "ModbusRTU", "1000", "3"}, true, true},
        {record(1, 0, 2, 254, 65535, 255), {"0", "其它设备", "ModbusASCII", "65535", "255"}, true, true},
        {record(2, 9, 1, 255, 0, 1), {"9", "未配置设备", "ModbusRTU", "0", "1"}, true, true},
        {record(3, 7, 1, 256, 20, 2), {"7", "错误！", "ModbusRTU", "20", "2"}, false, true},
        {record(4, 7, 0, 0, 20, 2), {"7", "错误！", "", "20", "2"}, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int r = static_cast<int>(i);
        fill(r, cases[i].rec);
        EXPECT_EQ(row_texts(r), cases[i].shown) << r;
        EXPECT_EQ(c().ComboSlave[i]->isEnabledTo(form()), cases[i].type_enabled) << r;
        EXPECT_EQ(c().ComboCommType[i]->isEnabledTo(form()), cases[i].format_enabled) << r;
        EXPECT_TRUE(c().txtScanNo[i]->isEnabledTo(form())) << r;
        EXPECT_FALSE(marked(r));
    }
    EXPECT_FALSE(c().Command1->isEnabled());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();

    // Format 3: the address only, one log line; a short reply fills nothing.
    fill(5, record(5, 8, 3, 11, 20, 2));
    EXPECT_EQ(row_texts(5), (QStringList{"8", "", "", "", ""}));
    EXPECT_EQ(log_lines(), 1);
    fill(6, Bytes{6, 1, 0, 0, 9});
    EXPECT_TRUE(c().txtAddr[6]->text().isEmpty());
    // A row that holds a record keeps it; the record of the last slave enables the window.
    fill(0, record(0, 99, 1, 11, 1000, 3));
    EXPECT_EQ(c().txtAddr[0]->text(), QStringLiteral("5"));
    EXPECT_FALSE(form()->isEnabled());
    fill(15, record(15, 1, 1, 1, 1, 1));
    EXPECT_TRUE(form()->isEnabled());
}

TEST_F(SlaveTableTest, EditsMarkTheirRowTypingInAListDoesNot) {
    fill_some();
    c().txtAddr[4]->setText(QStringLiteral("44"));
    EXPECT_TRUE(marked(4));
    EXPECT_TRUE(table().SlaveChanged[4]);
    EXPECT_TRUE(c().Command1->isEnabled());
    c().ComboSlave[6]->setEditText(QStringLiteral("MXA1500"));
    EXPECT_FALSE(table().SlaveChanged[6]);
    c().ComboCommType[7]->setCurrentIndex(1);
    EXPECT_TRUE(table().SlaveChanged[7]);
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(marked(5));
}

// Typing into a list's field marks nothing, whatever entry its text names and however the
// edit ends; "写入" then sends the entry the text names (none when it names none). Choosing
// an entry with the arrow key marks the row.
TEST_F(SlaveTableTest, TypingInAListMarksNothingAndTheWriteSendsTheEntryItsTextNames) {
    fill_some();  // every row: "MXA6300" (code 11), "ModbusRTU" (format 1)
    activate_form();
    enum class Leave { Tab, Enter, Click };
    struct Case {
        int row;
        const char* type;
        const char* format;
        Leave leave;
        uint16_t type_sent;
        uint8_t format_sent;
    };
    const Case cases[] = {
        {4, "mxa1500", "ModbusASCII", Leave::Tab, 0, 2},
        {5, "MXA1500", "modbusascii", Leave::Click, 8, 0},
        {6, "KVR", "Modbus", Leave::Enter, 0, 0},
    };
    for (const Case& k : cases) {
        for (const auto& [list, text] : {std::pair(c().ComboSlave[at(k.row)], k.type),
                                         std::pair(c().ComboCommType[at(k.row)], k.format)}) {
            type_into(list->lineEdit(), text);
            if (k.leave == Leave::Tab) QTest::keyClick(list, Qt::Key_Tab);
            if (k.leave == Leave::Enter) QTest::keyClick(list, Qt::Key_Return);
            if (k.leave == Leave::Click) QTest::mouseClick(c().txtScanTime[at(k.row)], Qt::LeftButton);
            if (k.leave != Leave::Enter) {
                EXPECT_FALSE(list->hasFocus()) << k.row;
            }
            EXPECT_EQ(list->currentText(), QString::fromUtf8(text)) << k.row;
        }
        EXPECT_FALSE(marked(k.row)) << k.row;
        EXPECT_FALSE(table().SlaveChanged[at(k.row)]) << k.row;
    }
    EXPECT_FALSE(c().Command1->isEnabled());

    // A choice of an entry marks its row.
    QTest::keyClick(c().ComboCommType[7], Qt::Key_Down);
    EXPECT_EQ(c().ComboCommType[7]->currentText(), QStringLiteral("ModbusASCII"));
    EXPECT_TRUE(marked(7));

    for (const Case& k : cases) type_into(c().txtAddr[at(k.row)], "9");
    QTest::mouseClick(c().Command1, Qt::LeftButton);
    std::vector<Bytes> frames;
    for (int i = 0; i < 4; ++i) {
        Timer1_Timer(app());
        frames.push_back(serial_request(19));
        answer_serial(0x21, Bytes(12, 0));
    }
    // The record from frame byte 3: slave number, address, format, type code.
    const auto fields = [](const Bytes& fr) {
        return fr.size() == 19 ? std::tuple(int{fr[3]}, int{fr[7]}, int{fr[8]}, int{wire::get_u16le(fr, 9)})
                               : std::tuple(-1, -1, -1, -1);
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(fields(frames[i]), std::tuple(cases[i].row, 9, int{cases[i].format_sent}, int{cases[i].type_sent}));
    EXPECT_EQ(fields(frames[3]), std::tuple(7, 8, 2, 11));
}

// "写入" while an upgrade holds the stack: the push is refused, and the window and the
// button stay enabled with the row still marked, so the engineer can write it later.
TEST_F(SlaveTableTest, AWriteRefusedByAnUpgradeLeavesWindowAndButtonEnabled) {
    fill_some();
    type_into(c().txtAddr[4], "40");
    ASSERT_TRUE(c().Command1->isEnabled());
    const int16_t top = app().st.CmdTop;
    app().st.UpgradeHoldsStack = true;
    QTest::mouseClick(c().Command1, Qt::LeftButton);
    EXPECT_EQ(app().st.CmdTop, top);
    EXPECT_TRUE(form()->isEnabled());
    EXPECT_TRUE(c().Command1->isEnabled());
    EXPECT_TRUE(marked(4));
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("Command1_Click(SlaveInfoForm)")));

    app().st.UpgradeHoldsStack = false;
    QTest::mouseClick(c().Command1, Qt::LeftButton);
    EXPECT_EQ(app().st.CmdTop, top + 1);
    EXPECT_FALSE(form()->isEnabled());
    EXPECT_FALSE(c().Command1->isEnabled());
}

TEST_F(SlaveTableTest, RowsWrittenOneByOneThenTheLastAgainForEachQueuedWrite) {
    fill_some();
    c().txtAddr[3]->setText(QStringLiteral("5"));  // row 3 as the byte vector has it
    c().ComboSlave[3]->setCurrentIndex(10);
    c().txtScanTime[3]->setText(QStringLiteral("1000"));
    c().txtScanNo[3]->setText(QStringLiteral("3"));
    c().txtAddr[9]->setText(QStringLiteral("2.5"));  // rounded to the even neighbour
    c().txtScanTime[5]->setText(QStringLiteral("65535"));
    c().Command1->click();
    EXPECT_FALSE(form()->isEnabled());
    EXPECT_FALSE(c().Command1->isEnabled());
    EXPECT_EQ(app().st.CmdTop, 3);

    std::vector<Bytes> frames;
    for (int i = 0; i < 5; ++i) {
        Timer1_Timer(app());
        frames.push_back(serial_request(19));
        EXPECT_TRUE(form()->isEnabled());
        answer_serial(0x21, Bytes(12, 0));
        EXPECT_EQ(status(), QStringLiteral("写从设备信息成功"));
    }
    EXPECT_EQ(frames[0], (Bytes{0x55, 0x55, 0x21, 0x03, 0x01, 0x00, 0x00, 0x05, 0x01, 0x0B, 0x00, 0xE8, 0x03, 0x03,
                                0x00, 0x6A, 0x26, 0xAA, 0xAA}));
    std::vector<int> rows;
    for (const Bytes& fr : frames) rows.push_back(fr.size() > 3 ? fr[3] : -1);
    EXPECT_EQ(rows, (std::vector<int>{3, 5, 9, 9, 9}));
    EXPECT_EQ(std::tuple(frames[1][11], frames[1][12]), std::tuple(0xFF, 0xFF));
    EXPECT_EQ(frames[2][7], 2);
    EXPECT_EQ(app().st.CmdTop, 0);
    for (int r : {3, 5, 9}) EXPECT_FALSE(marked(r));
    EXPECT_EQ(table().iHandle, 9);
}

TEST_F(SlaveTableTest, NetworkWriteOfRowThree) {
    use_network();
    fill_some();
    c().txtAddr[3]->setText(QStringLiteral("5"));
    c().ComboSlave[3]->setCurrentIndex(10);
    c().txtScanTime[3]->setText(QStringLiteral("1000"));
    c().Command1->click();
    Timer1_Timer(app());
    const auto req = request();
    ASSERT_TRUE(req);
    EXPECT_EQ(std::tuple(req->index, req->sub, req->offset), std::tuple(10003, 17, 0));
    EXPECT_EQ(req->payload, (Bytes{0x03, 0x01, 0x00, 0x00, 0x05, 0x01, 0x0B, 0x00, 0xE8, 0x03, 0x03, 0x00}));
    EXPECT_EQ(status(), QStringLiteral("正在写从设备信息，请等待"));
    EXPECT_EQ(app().t.Timer2.interval(), 1000);
    EXPECT_EQ(app().st.CmdTop, 0);
    receive_write_ack(10003, 17);
    EXPECT_EQ(status(), QStringLiteral("写从设备信息成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
}

TEST_F(SlaveTableTest, ARowThatDoesNotConvertIsRefusedOnceAndStaysMarked) {
    const std::pair<int, const char*> bad[] = {{0, "256"}, {0, "-1"}, {0, ""}, {0, "x"}, {1, "65536"}, {2, "1e3"}};
    for (bool network : {false, true}) {
        if (network) use_network();
        for (auto [column, text] : bad) {
            fill_some();
            QLineEdit* box = column == 0 ? c().txtAddr[4] : column == 1 ? c().txtScanTime[4] : c().txtScanNo[4];
            box->setText(QStringLiteral("1"));
            box->setText(QString::fromUtf8(text));
            c().txtAddr[8]->setText(QStringLiteral("8"));
            const int lines = log_lines();
            c().Command1->click();
            Timer1_Timer(app());
            EXPECT_EQ(log_lines(), lines + 1) << text;
            EXPECT_EQ(status(), QStringLiteral("4号从设备的数据无效，未写入")) << text;
            // Off the stack with the write queued beside it, no reply awaited, the row still marked.
            EXPECT_EQ(app().st.CmdTop, 0) << text;
            EXPECT_FALSE(app().t.Timer2.isEnabled());
            EXPECT_TRUE(marked(4));
            EXPECT_TRUE(table().SlaveChanged[4]);
            EXPECT_TRUE(form()->isEnabled());
            c().Command2->click();
        }
        EXPECT_TRUE(network ? nothing_sent() : serial_request(1).empty());
    }
}

TEST_F(SlaveTableTest, ExitEmptiesTheRowsAndKeepsTheMarks) {
    fill_some();
    c().txtAddr[4]->setText(QStringLiteral("40"));
    c().Command2->click();
    EXPECT_FALSE(form()->isVisible());
    EXPECT_FALSE(c().CheckTimer->isEnabled());
    EXPECT_EQ(c().CheckTimer->interval(), 0);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(row_texts(r), (QStringList{"", "", "", "", ""}));
        EXPECT_FALSE(c().ComboSlave[at(r)]->isEnabledTo(form()));
        EXPECT_FALSE(marked(r));
    }
    EXPECT_TRUE(table().SlaveChanged[4]);
    // A new read fills without marking; an edit of row 6 then writes rows 4, 6 and 6.
    fill_some();
    EXPECT_FALSE(c().Command1->isEnabled());
    c().txtAddr[6]->setText(QStringLiteral("60"));
    c().Command1->click();
    EXPECT_EQ(app().st.CmdTop, 2);
    std::vector<int> rows;
    for (int i = 0; i < 3; ++i) {
        Timer1_Timer(app());
        const Bytes fr = serial_request(19);
        rows.push_back(fr.size() > 3 ? fr[3] : -1);
        answer_serial(0x21, Bytes(12, 0));
    }
    EXPECT_EQ(rows, (std::vector<int>{4, 6, 6}));
}

TEST_F(SlaveTableTest, ClosingTheWindowStartsAfreshNextTime) {
    fill_some();
    c().txtAddr[2]->setText(QStringLiteral("20"));
    f().Form1->setEnabled(false);
    form()->close();
    EXPECT_TRUE(test::wait_until([&] { return form() == nullptr; }, 2000));
    EXPECT_TRUE(f().Form1->isEnabled());
    open_table();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(table().iHandle, -1);
    EXPECT_FALSE(table().SlaveChanged[2]);
    EXPECT_EQ(c().Label6[2]->text(), QStringLiteral(" 2号从设备"));
    EXPECT_TRUE(c().txtAddr[2]->text().isEmpty());
}

// Rows 3 and 7 marked and "写入" clicked; then on each link: a stop after row 3's write
// (the window and "写入" offered again with row 7 still marked), and a write that the port
// or the socket refuses (row 3 keeps its mark, the write leaves the stack with the one
// queued beside it, and a later "写入" sends both rows).
struct SlaveTableWrites : SlaveTableTest, ::testing::WithParamInterface<bool> {
    void mark_rows_3_and_7() {
        if (!GetParam()) use_network();
        f().cmdStop->setEnabled(true);  // as the connection start leaves it
        fill_some();
        type_into(c().txtAddr[3], "30");
        type_into(c().txtAddr[7], "70");
        QTest::mouseClick(c().Command1, Qt::LeftButton);
        ASSERT_FALSE(form()->isEnabled());
        ASSERT_FALSE(c().Command1->isEnabled());
    }
    // The slave number of the write that went out, -1 when none did.
    int written_row() {
        if (GetParam()) {
            const Bytes fr = serial_request(19, 300);
            return fr.size() == 19 ? fr[3] : -1;
        }
        const auto req = request(300);
        return req && req->payload.size() == 12 ? req->payload[0] : -1;
    }
    Bytes serial_request(size_t n, int timeout_ms) { return sent(n, timeout_ms); }
    void answer_write() { GetParam() ? answer_serial(0x21, Bytes(12, 0)) : receive_write_ack(10003, 17); }
};

TEST_P(SlaveTableWrites, AStopBetweenTheWritesOffersTheMarkedRowAgain) {
    mark_rows_3_and_7();
    Timer1_Timer(app());
    ASSERT_EQ(written_row(), 3);
    answer_write();
    QTest::mouseClick(f().cmdStop, Qt::LeftButton);
    EXPECT_TRUE(form()->isEnabled());
    EXPECT_TRUE(c().Command1->isEnabled());
    EXPECT_FALSE(marked(3));
    EXPECT_TRUE(marked(7));
    EXPECT_EQ(app().st.CmdTop, 0);
}

TEST_P(SlaveTableWrites, AWriteTheLinkRefusesKeepsItsRowMarked) {
    mark_rows_3_and_7();
    const auto refuse = [](wire::ByteView) { return true; };
    GetParam() ? app().Comm1.refuseWrite = refuse : app().wsckR_W.refuseSend = refuse;
    const int lines = log_lines();
    Timer1_Timer(app());
    EXPECT_EQ(written_row(), -1);
    EXPECT_EQ(log_lines(), lines + 1);
    EXPECT_EQ(status(), QStringLiteral("3号从设备的数据未能发出，未写入"));
    EXPECT_TRUE(marked(3));
    EXPECT_TRUE(table().SlaveChanged[3]);
    EXPECT_TRUE(marked(7));
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    EXPECT_TRUE(form()->isEnabled());
    EXPECT_TRUE(c().Command1->isEnabled());

    GetParam() ? app().Comm1.refuseWrite = nullptr : app().wsckR_W.refuseSend = nullptr;
    QTest::mouseClick(c().Command1, Qt::LeftButton);
    std::vector<int> rows;
    for (int i = 0; i < 3; ++i) {
        Timer1_Timer(app());
        rows.push_back(written_row());
        answer_write();
    }
    EXPECT_EQ(rows, (std::vector<int>{3, 7, 7}));
    EXPECT_FALSE(marked(3));
    EXPECT_FALSE(marked(7));
    EXPECT_EQ(app().st.CmdTop, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, SlaveTableWrites, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Serial" : "Network"; });

// The sixteen reads dropped part-way, before any record or after three: "停止通讯", the
// choice of another device, the loss of the current one, and the upgrade, which replaces
// the stack, each leave the window enabled and the read time-out stopped, as the last
// read's reply would.
enum class Drop { Stop, DeviceChange, DeviceLoss, Upgrade };
struct DropCase {
    Drop how;
    bool serial;
    int records;  // records that arrived before the drop
};

std::string describe(const DropCase& k) {
    static const char* const kHow[] = {"Stop", "DeviceChange", "DeviceLoss", "Upgrade"};
    return std::string(kHow[static_cast<size_t>(k.how)]) + (k.serial ? "Serial" : "Network") + "After" +
           std::to_string(k.records) + "Records";
}
void PrintTo(const DropCase& k, std::ostream* os) { *os << describe(k); }
std::string drop_case_name(const ::testing::TestParamInfo<DropCase>& info) { return describe(info.param); }

struct SlaveTableDrop : SlaveTableTest, ::testing::WithParamInterface<DropCase> {
    QTime clock{12, 0, 0};
    // A file of the test's folder holding bytes; its path.
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = fx.dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    void announce(uint8_t last_octet) {
        wire::Announcement a;
        a.ip = {127, 0, 0, last_octet};
        a.port = 0;
        wsckDeviceQuery_DataArrival(app(), wire::make_announcement(a));
    }
};

TEST_P(SlaveTableDrop, ReleasesTheWindow) {
    const DropCase k = GetParam();
    if (!k.serial) {
        use_network();
        app().time_of_day = [this] { return clock; };
        // Two devices heard, the first of them shown as the one in use.
        announce(2);
        announce(3);
        for (size_t i = 0; i < 4; ++i) f().txtIp[i]->setText(QString::number(i == 3 ? 2 : i == 0 ? 127 : 0));
    }
    f().cmdStop->setEnabled(true);  // as the connection start leaves it
    open_table();
    for (int n = 0; n < k.records; ++n) {
        Timer1_Timer(app());
        const Bytes rec = record(static_cast<uint8_t>(n), 1, 1, 11, 1000, 3);
        k.serial ? answer_serial(0x20, rec) : answer_read(rec);
    }
    Timer1_Timer(app());  // the next read goes out and waits for its reply
    ASSERT_FALSE(form()->isEnabled());
    ASSERT_EQ(c().CheckTimer->isEnabled(), k.records == 0);

    switch (k.how) {
        case Drop::Stop:
            QTest::mouseClick(f().cmdStop, Qt::LeftButton);
            break;
        case Drop::DeviceChange:
            QTest::keyClick(f().cmbDevice, Qt::Key_Down);  // the second device chosen
            ASSERT_EQ(status(), QStringLiteral("正在读取信息"));
            break;
        case Drop::DeviceLoss:
            clock = clock.addSecs(11);
            announce(3);
            timCheckDevice_Timer(app());
            ASSERT_EQ(status(), QStringLiteral("当前设备下线"));
            break;
        // "升级" is greyed once a device's parameters show: its handler runs as the
        // program would run it.
        case Drop::Upgrade:
            f().txt_UpdataAddr->setText(file("fw.bin", QByteArray(600, 'x')));
            bt_Updata_Click(app());
            ASSERT_TRUE(app().st.UpgradeHoldsStack);
            break;
    }
    EXPECT_TRUE(form()->isEnabled());
    EXPECT_FALSE(c().CheckTimer->isEnabled());
    EXPECT_EQ(c().txtAddr[0]->text().isEmpty(), k.records == 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, SlaveTableDrop,
                         ::testing::Values(DropCase{Drop::Stop, true, 0}, DropCase{Drop::Stop, true, 3},
                                           DropCase{Drop::Stop, false, 3}, DropCase{Drop::DeviceChange, false, 0},
                                           DropCase{Drop::DeviceChange, false, 3},
                                           DropCase{Drop::DeviceLoss, false, 0},
                                           DropCase{Drop::DeviceLoss, false, 3}, DropCase{Drop::Upgrade, true, 3},
                                           DropCase{Drop::Upgrade, false, 0}),
                         drop_case_name);

using test::PumpingDialogs;

TEST(SlaveTableTimeOut, NoRecordInTimeShowsOneBoxAndLeavesTheWindow) {
    QTemporaryDir dir;
    CodePage cp;
    PumpingDialogs dialogs;
    auto app = std::make_unique<App>(dialogs, cp, dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
    app->port_candidates = [] { return QStringList(); };
    auto main = std::make_unique<Form1>(*app, QString());
    app->f.optComm[1]->setChecked(true);  // no device chosen: nothing answers
    app->f.btSlaveShow->click();
    auto* form = main->findChild<SlaveInfoForm*>();
    ASSERT_NE(form, nullptr);
    form->controls().CheckTimer->setInterval(50);
    dialogs.while_open = [] { test::pump_for(300); };
    ASSERT_TRUE(test::wait_until([&] { return !dialogs.shown.empty(); }, 3000));
    test::pump_for(200);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].prompt, QStringLiteral("读取从设备信息失败"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("系统提示"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(main->isEnabled());
}

}  // namespace
}  // namespace mxa
