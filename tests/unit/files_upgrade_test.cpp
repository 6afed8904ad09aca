// The firmware upgrade without a device: the request bytes of both links, the file cut
// into blocks and its limits, the progress label, the checks and the stack of "升级", the
// sequence of one upgrade tick by tick, its failures, and the RAM and lamp-board tests.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calib/device_tests.h"
#include "calib/ai_alarms.h"
#include "core/discovery.h"
#include "core/progress_display.h"
#include "files/upgrade_file.h"
#include "files/upgrade_procedure.h"
#include "platform/controls.h"
#include "support/link_fixture.h"
#include "wire/serial_frame.h"
#include "wire/upgrade_frames.h"

namespace mxa {
namespace {

using wire::Bytes;

Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(k % 256);
    return b;
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(UpgradeFrames, SerialRequestsAreByteExact) {
    const auto blocks = cut_upgrade_blocks(pattern(513));
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 2u);
    const Bytes head{0x55, 0x55, 0x2F};
    const Bytes fill511(511, 0xFF);
    const struct {
        const char* what;
        Bytes got, want;
    } cases[] = {
        {"start", wire::upgrade_start_frame(), {0x55, 0x55, 0x2D, 0x7F, 0x5D, 0xAA, 0xAA}},
        {"count 2", wire::upgrade_size_frame(2), {0x55, 0x55, 0x2E, 0x02, 0x00, 0x10, 0xA9, 0xAA, 0xAA}},
        {"block 0", wire::upgrade_block_frame((*blocks)[0]), joined({head, pattern(512), {0xA2, 0x4E, 0xAA, 0xAA}})},
        {"block 1", wire::upgrade_block_frame((*blocks)[1]), joined({head, {0x00}, fill511, {0xDC, 0x48, 0xAA, 0xAA}})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(wire::upgrade_start_payload(), Bytes{0});
    EXPECT_EQ(wire::upgrade_size_payload(0x0102), (Bytes{0x02, 0x01}));
    EXPECT_THROW(wire::upgrade_block_frame(Bytes(511, 0)), Error);
}

TEST(UpgradeFile, BlocksHoldTheFileAndOnlyTheLastIsPadded) {
    const struct {
        size_t size;
        std::vector<Bytes> want;
    } cases[] = {
        {1, {joined({{0x00}, Bytes(511, 0xFF)})}},
        {512, {pattern(512)}},
        {513, {pattern(512), joined({{0x00}, Bytes(511, 0xFF)})}},
        {1024, {pattern(512), pattern(512)}},
    };
    for (const auto& c : cases) {
        const auto blocks = cut_upgrade_blocks(pattern(c.size));
        ASSERT_TRUE(blocks) << c.size;
        EXPECT_EQ(*blocks, c.want) << c.size;
    }
}

TEST(UpgradeFile, ReadingRefusesMissingEmptyAndOversizedFiles) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return std::filesystem::path(dir.filePath(name).toStdString()); };
    const auto make = [&](const char* name, uintmax_t size) {
        std::ofstream(path(name), std::ios::binary).close();
        std::filesystem::resize_file(path(name), size);  // sparse: no disk for the big ones
        return path(name);
    };
    const struct {
        std::filesystem::path file;
        std::optional<size_t> blocks;
    } cases[] = {
        {path("missing.bin"), std::nullopt},
        {make("empty.bin", 0), std::nullopt},
        {make("largest.bin", kMaxUpgradeFileBytes), 32767},
        {make("one_more.bin", kMaxUpgradeFileBytes + 1), std::nullopt},
        {std::filesystem::path(dir.path().toStdString()), std::nullopt},  // a folder
    };
    for (const auto& c : cases) {
        const auto blocks = read_upgrade_blocks(c.file);
        EXPECT_EQ(blocks ? std::optional<size_t>(blocks->size()) : std::nullopt, c.blocks) << c.file;
    }
}

TEST(ProgressLabel, PercentToOneDecimalInItsShortestForm) {
    const struct {
        int value, maximum;
        const char* want;
    } cases[] = {
        {2, 8, " 25%"}, {2, 9, " 22.2%"}, {3, 9, " 33.3%"}, {2, 403, " .5%"},
        {1, 16, " 6.3%"}, {3, 4, " 75%"},  {8, 9, " 88.9%"}, {2, 32767, " 0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(progress_label(c.value, c.maximum), QString::fromUtf8(c.want)) << c.value << "/" << c.maximum;
}

TEST(ProgressDisplay, TheTimedStartStepsEverySecondAndHidesWhenFull) {
    test::FormFixture fx;
    App& app = *fx.app;
    ProgressStart(app, 9, true);
    QStringList labels{app.f.lb_ProgProc->text()};
    EXPECT_TRUE(app.t.ProgressTimer.isEnabled());
    for (int tick = 0; tick < 8; ++tick) {
        ProgressTimer_Timer(app);
        labels << app.f.lb_ProgProc->text();
    }
    EXPECT_EQ(labels, (QStringList{"0.0%", " 22.2%", " 33.3%", " 44.4%", " 55.6%", " 66.7%", " 77.8%", " 88.9%",
                                   "100%"}));
    EXPECT_TRUE(app.f.ProgressBar->isVisible());
    ProgressTimer_Timer(app);
    EXPECT_FALSE(app.f.ProgressBar->isVisible());
    EXPECT_FALSE(app.f.lb_ProgProc->isVisible());
    EXPECT_FALSE(app.t.ProgressTimer.isEnabled());
}

// A connected window with a firmware file of `size` bytes (byte k = k mod 256) in its path box.
struct UpgradeLink : test::LinkFixture {
    UpgradeLink() {
        // ReopenComm takes the port from ComPort or, with none, the last one opened.
        app().st.ComPortName = line.path();
        f().ComPort->clear();
        app().t.Timer1.setInterval(300);  // as the connection start leaves it
    }
    void use_file(size_t size, const QString& shown_path = {}) {
        const QString path = fx.dir.filePath(QStringLiteral("fw.bin"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = pattern(size);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        f().txt_UpdataAddr->setText(shown_path.isEmpty() ? path : shown_path);
    }
    std::vector<int16_t> stack() const {
        const auto& st = fx.app->st;
        return {st.CmdQueue.begin(), st.CmdQueue.begin() + st.CmdTop + 1};
    }
    QStringList prompts() const {
        QStringList out;
        for (const auto& s : fx.dialogs.shown) out << s.prompt;
        return out;
    }
    void tick() { Timer1_Timer(app()); }
    // "升级" with a file of `size` bytes on the serial link, the start and the block count
    // sent and answered: the next tick takes block 0.
    void answer_up_to_first_block(size_t size) {
        use_file(size);
        bt_Updata_Click(app());
        tick();
        receive_serial(wire::make_frame(0x2D));
        tick();
        receive_serial(wire::make_frame(0x2E, Bytes{static_cast<uint8_t>(app().st.UpgradeBlockCount), 0}));
    }
};

TEST(UpgradeBrowse, BothBrowseButtonsFillThePathAndACancelIsLogged) {
    test::FormFixture fx;
    App& app = *fx.app;
    const struct {
        QPushButton* button;
        const char* where;
    } buttons[] = {{app.f.bt_FindUpdataFile, "bt_FindUpdataFile_Click(Form1)"}, {app.f.Command1, "Command1_Click(Form1)"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.where);
        app.f.txt_UpdataAddr->setText(QStringLiteral("old.bin"));
        b.button->setEnabled(true);
        fx.dialogs.files = {QStringLiteral("/tmp/new.bin")};
        b.button->click();
        EXPECT_EQ(app.f.txt_UpdataAddr->text(), QStringLiteral("/tmp/new.bin"));
        EXPECT_EQ(fx.dialogs.file_dialogs.back().filter, QStringLiteral("升级文件 BIN (*.bin)"));
        b.button->click();  // no path left: cancelled
        EXPECT_EQ(app.f.txt_UpdataAddr->text(), QStringLiteral("/tmp/new.bin"));
        EXPECT_EQ(fx.log_text().count(QString::fromUtf8(b.where)), 1);
    }
}

TEST(UpgradeButton, RefusesWithoutConnectionPathOrReadableFileAndQueuesNothing) {
    const QString refused = QStringLiteral("文件已损坏，读取失败！");
    const struct {
        const char* what;
        bool connected;
        int size;  // -1: no file at all
        const char* path;
        QString prompt;
    } cases[] = {
        {"no connection", false, 100, nullptr, QStringLiteral("请先开始通讯，再升级")},
        {"blank path", true, 100, "   ", QStringLiteral("升级文件地址不能为空")},
        {"empty file", true, 0, nullptr, refused},
        {"no such file", true, 100, "/nonexistent/fw.bin", refused},
        {"too many blocks", true, 9999 * 512, nullptr, QStringLiteral("升级文件过大（最多5118976字节），无法升级")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpgradeLink lx;
        lx.use_file(static_cast<size_t>(c.size), c.path ? QString::fromUtf8(c.path) : QString());
        if (!c.connected) lx.app().Comm1.close();
        bt_Updata_Click(lx.app());
        EXPECT_EQ(lx.prompts(), QStringList{c.prompt});  // no question was asked
        EXPECT_EQ(lx.app().st.CmdTop, 0);
        EXPECT_FALSE(lx.f().ProgressBar->isVisible());
        EXPECT_FALSE(lx.app().st.UpgradeHoldsStack);
    }
}

TEST(UpgradeButton, NoToTheQuestionQueuesNothing) {
    UpgradeLink lx;
    lx.use_file(100);
    lx.fx.dialogs.answers = {MsgResult::No};
    bt_Updata_Click(lx.app());
    EXPECT_EQ(lx.prompts(), QStringList{QStringLiteral("升级将冲掉原来的程序\r\n\r\n是否确认？")});
    EXPECT_EQ(lx.app().st.CmdTop, 0);
    EXPECT_FALSE(lx.f().ProgressBar->isVisible());
}

TEST(UpgradeButton, YesReplacesTheStackAndHoldsItUntilTheEnd) {
    UpgradeLink lx;
    auto& st = lx.app().st;
    push_cmd(st, sop::OpReadSysInfo);
    lx.use_file(1, QStringLiteral("  ") + lx.fx.dir.filePath(QStringLiteral("fw.bin")) + QStringLiteral(" "));
    bt_Updata_Click(lx.app());
    EXPECT_EQ(lx.stack(), (std::vector<int16_t>{8, 47, 46, 45}));
    EXPECT_EQ(lx.f().ProgressBar->maximum(), 4);
    EXPECT_EQ(lx.f().lb_ProgProc->text(), QStringLiteral("0.0%"));
    EXPECT_EQ(lx.status(), QStringLiteral("读取并解析升级文件成功"));

    // Nothing else gets between the blocks, and a second press does not re-read the file.
    cmdFreshAI_Click(lx.app());
    bt_Updata_Click(lx.app());
    EXPECT_EQ(lx.stack(), (std::vector<int16_t>{8, 47, 46, 45}));
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("正在升级，请等待本次升级结束"));
    EXPECT_EQ(lx.log_lines(), 1);  // the refused push
}

TEST(UpgradeSerial, RequestsGoOutInOrderAtTheirSpeedsAndTheLastReplyCompletes) {
    UpgradeLink lx;
    App& app = lx.app();
    lx.use_file(513);
    bt_Updata_Click(app);
    const auto blocks = *cut_upgrade_blocks(pattern(513));
    const struct {
        Bytes request;
        const char* settings;
        const char* label;
        int pace_ms;
        Bytes reply;
        const char* reply_text;
    } steps[] = {
        {wire::upgrade_start_frame(), "9600,N,8,1", " 40%", 300, wire::make_frame(0x2D), "开始升级，请等待..."},
        {wire::upgrade_size_frame(2), "9600,N,8,1", " 60%", 100, wire::make_frame(0x2E, Bytes{2, 0}), "下载升级包大小成功"},
        {wire::upgrade_block_frame(blocks[0]), "115200,N,8,1", " 80%", 10, wire::make_frame(0x2F), "发送升级数据成功"},
        {wire::upgrade_block_frame(blocks[1]), "115200,N,8,1", "100%", 10, wire::make_frame(0x2F), "发送升级数据成功"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label);
        lx.tick();
        EXPECT_EQ(lx.sent(s.request.size()), s.request);
        EXPECT_EQ(app.Comm1.settings(), QString::fromUtf8(s.settings));
        EXPECT_EQ(lx.f().lb_ProgProc->text(), QString::fromUtf8(s.label));
        EXPECT_EQ(app.t.Timer1.interval(), s.pace_ms);
        EXPECT_FALSE(app.t.Timer1.isEnabled());
        EXPECT_TRUE(app.t.Timer2.isEnabled());
        EXPECT_EQ(lx.prompts().size(), 1);  // the question only
        lx.receive_serial(s.reply);
        EXPECT_EQ(lx.status(), QString::fromUtf8(s.reply_text));
        EXPECT_TRUE(app.t.Timer1.isEnabled());
    }
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("升级成功！"));
    EXPECT_EQ(app.Comm1.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(app.t.Timer1.interval(), 300);
    EXPECT_FALSE(lx.f().ProgressBar->isVisible());
    EXPECT_FALSE(app.st.UpgradeHoldsStack);
    EXPECT_EQ(app.st.CmdTop, 0);
}

TEST(UpgradeSerial, APortThatCannotBeReopenedStopsTheConnectionAndKeepsItsMessage) {
    UpgradeLink lx;
    App& app = lx.app();
    lx.answer_up_to_first_block(600);
    ASSERT_EQ(lx.sent(7 + 9).size(), 7u + 9u);  // the start and the block count
    ASSERT_TRUE(app.t.Timer1.isEnabled());       // the block-count reply let the sequencer go on
    app.st.ComPortName = QStringLiteral("/nonexistent/tty");
    lx.fx.dialogs.hold_ms = 400;  // the failure box keeps the event loop running
    lx.tick();
    lx.fx.dialogs.hold_ms = 0;
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("串口无法以115200波特率打开，系统升级失败！"));
    // One line, under the sequencer's trap: the reopen has none of its own.
    const QString log = lx.fx.log_text();
    EXPECT_EQ(lx.log_lines(), 1);
    EXPECT_EQ(log.count(QStringLiteral("\"Timer1_Timer(Form1)\"")), 1) << log.toStdString();
    // The upgrade is over ...
    EXPECT_EQ(std::tuple(app.st.CmdTop, app.st.UpgradeBlockCount, app.st.UpgradeBlockIndex), std::tuple(0, 0, 0));
    EXPECT_FALSE(app.st.UpgradeHoldsStack);
    EXPECT_EQ(app.Comm1.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_FALSE(lx.f().ProgressBar->isVisible());
    // ... and so is the connection, shown stopped with the port's message.
    const QString message = lx.status();
    EXPECT_EQ(message, QStringLiteral("无效的端口号,请选择存在的串口号"));
    EXPECT_FALSE(app.Comm1.isOpen());
    EXPECT_FALSE(app.t.Timer1.isEnabled());
    EXPECT_FALSE(app.t.Timer2.isEnabled());
    EXPECT_TRUE(lx.f().StartRun->isEnabled());
    EXPECT_FALSE(lx.f().cmdStop->isEnabled());
    EXPECT_TRUE(lx.f().ComPort->isEnabled());
    // No tick follows: nothing is sent, nothing more is logged, the message stays.
    test::pump_for(800);
    EXPECT_EQ(lx.log_lines(), 1) << lx.fx.log_text().toStdString();
    EXPECT_EQ(lx.status(), message);
    EXPECT_TRUE(lx.sent(1, 50).empty());
    // A new start on the same line works at 9600 baud, and "升级" asks its question again.
    lx.f().ComPort->setEditText(lx.line.path());
    QTest::mouseClick(lx.f().StartRun, Qt::LeftButton);
    EXPECT_TRUE(app.Comm1.isOpen());
    EXPECT_EQ(app.Comm1.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_TRUE(app.t.Timer1.isEnabled());
    lx.fx.dialogs.answers = {MsgResult::No};
    bt_Updata_Click(app);
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("升级将冲掉原来的程序\r\n\r\n是否确认？"));
}

// The line goes away as the last block is answered: the port fault and the failed return
// to 9600 baud are both logged under the reply event's name.
TEST(UpgradeSerial, ACompletionOnALostLineLogsUnderTheReplyEvent) {
    UpgradeLink lx;
    App& app = lx.app();
    lx.answer_up_to_first_block(100);  // one block
    lx.tick();
    ASSERT_EQ(lx.sent(7 + 9 + 519).size(), 7u + 9u + 519u);
    lx.line.close_master();
    lx.receive_serial(wire::make_frame(0x2F));
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("升级成功！"));  // the device has it all
    const QString log = lx.fx.log_text();
    EXPECT_EQ(lx.log_lines(), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("\"comm1_OnComm(Form1)\"")), 2) << log.toStdString();
    EXPECT_FALSE(app.Comm1.isOpen());
    EXPECT_TRUE(lx.f().StartRun->isEnabled());
}

// An upgrade request that does not go out: the port or socket refuses it, or its builder
// fails (a block outside the blocks read). The reply wait is armed all the same, so the
// upgrade ends by its time-out, never by going on to the next request.
TEST(UpgradeUnsent, ARequestNotSentEndsTheUpgradeByItsTimeOutOnBothLinks) {
    enum Step { Start, Size, Block };
    const struct {
        const char* what;
        bool serial;
        Step step;
        int block;         // the block not sent, for Block
        bool outside;      // the block is missing from the blocks read, not refused
        int wait_ms;
        const char* where; // the trap that logs it
    } cases[] = {
        {"serial start", true, Start, 0, false, 7000, "SendCommand(Form1)"},
        {"serial block count", true, Size, 0, false, 7000, "SendCommand(Form1)"},
        {"serial block 0", true, Block, 0, false, 5000, "SendCommand(Form1)"},
        {"serial last block", true, Block, 1, false, 5000, "SendCommand(Form1)"},
        {"serial block outside", true, Block, 1, true, 5000, "SendUpgradeBlock(Form1)"},
        {"network start", false, Start, 0, false, 9000, "WriteCmd(Form1)"},
        {"network block count", false, Size, 0, false, 3000, "WriteCmd(Form1)"},
        {"network block 0", false, Block, 0, false, 5000, "WriteCmd(Form1)"},
        {"network last block", false, Block, 1, false, 5000, "WriteCmd(Form1)"},
        {"network block outside", false, Block, 1, true, 5000, "SendUpgradeBlock(Form1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpgradeLink lx;
        App& app = lx.app();
        if (!c.serial) lx.use_network();
        // Refuses the request of step c.step (block c.block), lets every other one out.
        int blocks_seen = 0;
        const auto refused = [&](int step) {
            if (c.outside || step != c.step) return false;
            return step != Block || blocks_seen++ == c.block;
        };
        app.Comm1.refuseWrite = [&](wire::ByteView b) { return b.size() > 2 && b[2] >= 0x2D && refused(b[2] - 0x2D); };
        app.wsckR_W.refuseSend = [&](wire::ByteView b) {
            const auto q = wire::parse_request(b);
            return q && q->service == wire::kNetSvcWrite && q->index == 10003 && refused(q->sub);
        };
        lx.use_file(513);  // two blocks
        bt_Updata_Click(app);
        if (c.outside) app.st.UpgradeBlocks.resize(static_cast<size_t>(c.block));
        // The requests before the refused one, each answered.
        const int before = c.step == Block ? 2 + c.block : static_cast<int>(c.step);
        const size_t serial_lengths[] = {7, 9, 519, 519};
        for (int k = 0; k < before; ++k) {
            lx.tick();
            const uint8_t fc = static_cast<uint8_t>(0x2D + std::min(k, 2));
            if (c.serial) {
                ASSERT_EQ(lx.sent(serial_lengths[k]).size(), serial_lengths[k]);
                lx.receive_serial(fc == 0x2E ? wire::make_frame(fc, Bytes{2, 0}) : wire::make_frame(fc));
            } else {
                const auto req = lx.request();
                ASSERT_TRUE(req);
                lx.dispatch(wire::make_reply(wire::kNetSvcWrite, true, req->seq, {}));
                if (k == 0) Sleep_Timer_Timer(app);  // the pause after the start reply
            }
        }
        ASSERT_EQ(lx.log_lines(), 0);
        lx.tick();
        EXPECT_EQ(lx.log_lines(), 1);
        EXPECT_EQ(lx.fx.log_text().count(QLatin1Char('"') + QString::fromUtf8(c.where) + QLatin1Char('"')), 1)
            << lx.fx.log_text().toStdString();
        // The reply wait runs although nothing went out, and the block was not counted.
        EXPECT_EQ(app.st.UpgradeFlag, 1);
        EXPECT_TRUE(app.t.Timer2.isEnabled());
        EXPECT_EQ(app.t.Timer2.interval(), c.wait_ms);
        EXPECT_FALSE(app.t.Timer1.isEnabled());
        EXPECT_EQ(app.st.UpgradeBlockIndex, std::max(0, before - 2));
        // Nothing else goes out while it runs.
        test::pump_for(400);
        EXPECT_TRUE(c.serial ? lx.sent(1, 0).empty() : lx.nothing_sent(0));
        Timer2_Timer(app);
        EXPECT_EQ(lx.prompts().last(), QStringLiteral("通讯超时，系统升级失败！"));
        EXPECT_FALSE(lx.prompts().contains(QStringLiteral("升级成功！")));
        EXPECT_EQ(lx.status(), QStringLiteral("系统升级超时"));
        EXPECT_EQ(std::tuple(app.st.CmdTop, app.st.UpgradeBlockCount, app.st.UpgradeBlockIndex), std::tuple(0, 0, 0));
        EXPECT_FALSE(app.st.UpgradeHoldsStack);
        EXPECT_EQ(app.Comm1.settings(), QStringLiteral("9600,N,8,1"));
        EXPECT_EQ(app.t.Timer1.interval(), 300);
        EXPECT_FALSE(lx.f().ProgressBar->isVisible());
        // The next tick is the idle poll.
        lx.tick();
        if (c.serial) {
            EXPECT_EQ(lx.sent(7), wire::make_frame(0x09));
        } else {
            const auto req = lx.request();
            EXPECT_TRUE(req && req->service == wire::kNetSvcRead);
        }
    }
}

TEST(UpgradeNetwork, TheFirstRequestsCarryOffsetZeroAndTheirPayloads) {
    UpgradeLink lx;
    lx.use_network();
    App& app = lx.app();
    app.st.CmdArg = 7;  // what an earlier operation left behind
    lx.use_file(513);
    bt_Updata_Click(app);
    EXPECT_EQ(lx.stack(), (std::vector<int16_t>{100, 36, 36, 35, 34}));
    const struct {
        uint16_t sub;
        Bytes payload;
        int wait_ms;
    } steps[] = {{0, {0}, 9000}, {1, {2, 0}, 3000}, {2, pattern(512), 5000}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.sub);
        lx.tick();
        const auto req = lx.request();
        ASSERT_TRUE(req);
        EXPECT_EQ(std::tuple(req->service, req->index, req->sub, req->offset), std::tuple(wire::kNetSvcWrite, 10003, s.sub, 0));
        EXPECT_EQ(req->payload, s.payload);
        EXPECT_EQ(app.t.Timer2.interval(), s.wait_ms);
        lx.dispatch(wire::make_reply(wire::kNetSvcWrite, true, req->seq, {}));
        // The start reply stops the reply timer: the device answered, the pause follows.
        if (s.sub == 0) {
            EXPECT_FALSE(app.t.Timer2.isEnabled());
            EXPECT_TRUE(app.t.Sleep_Timer.isEnabled());
            Sleep_Timer_Timer(app);
        }
    }
    EXPECT_EQ(app.t.timMscon.interval(), 10000);
}

// Two devices heard on the Ethernet link, the first of them in use (its address shown).
void hear_two_devices(UpgradeLink& lx) {
    for (uint8_t last : {2, 3}) {
        wire::Announcement a;
        a.ip = {127, 0, 0, last};
        a.port = 0;
        wsckDeviceQuery_DataArrival(lx.app(), wire::make_announcement(a));
    }
    for (size_t i = 0; i < 4; ++i) lx.f().txtIp[i]->setText(QString::number(i == 3 ? 2 : i == 0 ? 127 : 0));
}

// "升级" on the Ethernet link up to the device's answer to the start request, then `end`
// during the pause that follows (shortened to 50 ms). A stop leaves every timer of the
// exchange off for good; another device chosen ends the pause and keeps the device check.
TEST(UpgradeNetwork, ThePauseAfterTheStartEndsWithAStopOrTheChoiceOfAnotherDevice) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "another device");
        UpgradeLink lx;
        lx.use_network();
        App& app = lx.app();
        hear_two_devices(lx);
        lx.f().cmdStop->setEnabled(true);  // as the connection start leaves it
        lx.use_file(512);
        bt_Updata_Click(app);
        lx.tick();
        const auto req = lx.request();
        ASSERT_TRUE(req);
        lx.dispatch(wire::make_reply(wire::kNetSvcWrite, true, req->seq, {}));
        ASSERT_TRUE(app.t.Sleep_Timer.isEnabled());
        ASSERT_FALSE(app.t.timCheckDevice.isEnabled());
        app.t.Sleep_Timer.setInterval(50);
        const int lines = lx.log_lines();
        if (stop) {
            QTest::mouseClick(lx.f().cmdStop, Qt::LeftButton);
            test::pump_for(700);
            for (const Timer* t : {&app.t.Sleep_Timer, &app.t.Timer1, &app.t.Timer2, &app.t.timCheckDevice})
                EXPECT_FALSE(t->isEnabled()) << t->objectName().toStdString();
            EXPECT_EQ(lx.log_lines(), lines) << lx.fx.log_text().toStdString();
        } else {
            QTest::keyClick(lx.f().cmbDevice, Qt::Key_Down);
            ASSERT_EQ(lx.status(), QStringLiteral("正在读取信息"));
            EXPECT_FALSE(app.t.Sleep_Timer.isEnabled());
            EXPECT_TRUE(app.t.timCheckDevice.isEnabled());
            EXPECT_TRUE(app.t.Timer1.isEnabled());
        }
    }
}

// Another device chosen while the blocks go out 10 ms apart: its start-up reads go at 300 ms.
TEST(UpgradeNetwork, AnotherDeviceChosenDuringTheBlocksIsReadAtTheNormalPace) {
    UpgradeLink lx;
    lx.use_network();
    App& app = lx.app();
    hear_two_devices(lx);
    lx.use_file(3 * 512);
    bt_Updata_Click(app);
    for (int k = 0; k < 2; ++k) {
        lx.tick();
        const auto req = lx.request();
        ASSERT_TRUE(req);
        lx.dispatch(wire::make_reply(wire::kNetSvcWrite, true, req->seq, {}));
        if (k == 0) Sleep_Timer_Timer(app);
    }
    ASSERT_EQ(app.t.Timer1.interval(), 10);
    QTest::keyClick(lx.f().cmbDevice, Qt::Key_Down);
    ASSERT_EQ(lx.status(), QStringLiteral("正在读取信息"));
    EXPECT_EQ(app.t.Timer1.interval(), 300);
    EXPECT_FALSE(app.st.UpgradeHoldsStack);
}

TEST(UpgradeNetwork, ARefusedBlockEndsTheUpgradeAndTheNextIsNeverSent) {
    UpgradeLink lx;
    lx.use_network();
    App& app = lx.app();
    lx.use_file(3 * 512);
    bt_Updata_Click(app);
    for (int k = 0; k < 3; ++k) {
        lx.tick();
        const auto req = lx.request();
        ASSERT_TRUE(req);
        lx.dispatch(wire::make_reply(wire::kNetSvcWrite, k < 2, req->seq, {}));  // block 0 refused
    }
    EXPECT_EQ(lx.status(), QStringLiteral("写服务失败"));
    EXPECT_EQ(lx.prompts().size(), 2);  // the question, then the failure
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("设备拒绝了升级数据，系统升级失败！"));
    EXPECT_EQ(app.st.CmdTop, 0);
    EXPECT_FALSE(app.st.UpgradeHoldsStack);
    EXPECT_FALSE(lx.f().ProgressBar->isVisible());
    lx.tick();
    const auto next = lx.request();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->service, wire::kNetSvcRead);  // the idle poll
}

TEST(UpgradeTimeOut, ResetsTheUpgradeThePortAndThePace) {
    UpgradeLink lx;
    App& app = lx.app();
    lx.answer_up_to_first_block(2000);
    lx.tick();
    ASSERT_EQ(app.Comm1.settings(), QStringLiteral("115200,N,8,1"));
    Timer2_Timer(app);  // block 0 unanswered
    EXPECT_EQ(lx.prompts().last(), QStringLiteral("通讯超时，系统升级失败！"));
    EXPECT_EQ(lx.status(), QStringLiteral("系统升级超时"));
    EXPECT_EQ(std::tuple(app.st.CmdTop, app.st.UpgradeBlockCount, app.st.UpgradeBlockIndex), std::tuple(0, 0, 0));
    EXPECT_EQ(app.st.UpgradeBlocks, std::vector<Bytes>(2, Bytes(512, 0)));
    EXPECT_EQ(app.Comm1.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(app.t.Timer1.interval(), 300);
    EXPECT_TRUE(app.t.Timer1.isEnabled());
    EXPECT_FALSE(app.t.Timer2.isEnabled());
    EXPECT_FALSE(lx.f().ProgressBar->isVisible());
    EXPECT_FALSE(lx.f().lb_ProgProc->isVisible());
    EXPECT_FALSE(app.st.UpgradeHoldsStack);
}

TEST(DeviceTests, TheRamTestRunsTheTimedBarAndPaintsItsLamps) {
    UpgradeLink lx;
    App& app = lx.app();
    bt_CheckRAM_Click(app);
    lx.tick();
    EXPECT_EQ(lx.sent(7), wire::make_frame(0x28));
    EXPECT_EQ(lx.status(), QStringLiteral("正在测试扩展RAM"));
    EXPECT_EQ(app.t.Timer2.interval(), 8000);
    EXPECT_EQ(app.t.timMscon.interval(), 8000);
    EXPECT_EQ(lx.f().lb_ProgProc->text(), QStringLiteral("0.0%"));
    EXPECT_TRUE(app.t.ProgressTimer.isEnabled());
    lx.receive_serial(wire::make_frame(0x28, Bytes{0x81}));
    EXPECT_EQ(lx.status(), QStringLiteral("读测试扩展RAM结束"));
    EXPECT_EQ(app.t.timMscon.interval(), 5000);
    EXPECT_TRUE(app.t.Timer1.isEnabled());
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(back_color(lx.f().ram_sap[i]), i == 0 || i == 7 ? kColorError : kColorOn) << i;
    EXPECT_TRUE(app.t.ProgressTimer.isEnabled());  // the bar runs on to its end
}

// Two clicks queued before either runs: both runs send the value of the last click, so the
// device ends as the last click asked, on either link; the reply puts CmdArg back to 0.
TEST(DeviceTests, LampBoardClicksQueuedTogetherBothSendTheLastClick) {
    for (const bool serial : {true, false}) {
        UpgradeLink lx;
        App& app = lx.app();
        if (!serial) lx.use_network();
        lx.f().cmdCheckLight->setEnabled(true);  // as the system information leaves them
        lx.f().cmdStopCheck->setEnabled(true);
        for (const bool last_on : {false, true}) {
            SCOPED_TRACE(std::string(serial ? "serial" : "network") + (last_on ? ", off then on" : ", on then off"));
            QPushButton* first = last_on ? lx.f().cmdStopCheck : lx.f().cmdCheckLight;
            QPushButton* last = last_on ? lx.f().cmdCheckLight : lx.f().cmdStopCheck;
            QTest::mouseClick(first, Qt::LeftButton);
            QTest::mouseClick(last, Qt::LeftButton);
            const uint8_t value = last_on ? 1 : 0;
            for (int run = 0; run < 2; ++run) {
                SCOPED_TRACE(run);
                lx.tick();
                EXPECT_EQ(lx.status(), last_on ? QStringLiteral("正在写使能灯板自动检测功能")
                                               : QStringLiteral("正在写禁止灯板自动检测功能"));
                EXPECT_EQ(app.t.Timer2.interval(), 2000);
                if (serial) {
                    EXPECT_EQ(lx.sent(8), wire::make_frame(0x2C, Bytes{value}));
                    lx.receive_serial(wire::make_frame(0x2C, Bytes{value}));
                    EXPECT_EQ(lx.status(), QStringLiteral("灯板自动检测通信成功"));
                } else {
                    const auto req = lx.request();
                    ASSERT_TRUE(req);
                    EXPECT_EQ(std::tuple(req->index, req->sub, req->offset, req->payload),
                              std::tuple(10003, 23, value, Bytes{value}));
                    lx.dispatch(wire::make_reply(wire::kNetSvcWrite, true, req->seq, {}));
                    EXPECT_EQ(lx.status(), QStringLiteral("灯板检测通信成功"));
                }
                EXPECT_EQ(app.st.CmdArg, 0);
            }
            EXPECT_EQ(app.st.CmdTop, 0);
        }
    }
}

}  // namespace
}  // namespace mxa
