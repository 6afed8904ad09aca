// DeviceID and PD_Tag on both links (the code-page bytes, the serial read and write, the
// network read-modify-write of the device description), and the commands that save or
// restore the parameters inside the device.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "params/device_store.h"
#include "params/identity.h"
#include "support/link_fixture.h"
#include "wire/identity_block.h"
#include "wire/serial_frame.h"

namespace mxa {
namespace {

using wire::Bytes;

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

QString chars(int n, const char* utf8) { return QString::fromUtf8(utf8).repeated(n); }

struct Identity : ::testing::Test, test::LinkFixture {
    void set_identity(const QString& id, const QString& tag) {
        f().txtDevID->setText(id);
        f().txtPD_Tag->setText(tag);
    }
    // The record the device describes itself with: every byte of 64..81 its own.
    static Bytes device_record(const Bytes& identity) {
        Bytes record = identity;
        for (uint8_t i = 64; i < 82; ++i) record.push_back(static_cast<uint8_t>(0xA0 + i));
        return record;
    }
};

TEST_F(Identity, TheSerialWriteCarriesBothFieldsInTheCodePageWithTheirFill) {
    struct Case {
        const char* name;
        QString id, tag;
        Bytes payload;
    };
    const Bytes kCe{0xB2, 0xE2};  // 测
    const Case cases[] = {
        {"both empty", {}, {}, join({Bytes(32, 0x30), Bytes(32, 0x20)})},
        {"PD_Tag AB", {}, QStringLiteral("AB"), join({Bytes(32, 0x30), {0x41, 0x42}, Bytes(30, 0x20)})},
        {"DeviceID of 40 characters: the first 32", chars(4, "0123456789"), {},
         join({Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5',
                     '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1'},
               Bytes(32, 0x20)})},
        {"16 double-byte characters fill the field", {}, chars(16, "测"),
         join({Bytes(32, 0x30), kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe, kCe})},
        // Every character with its true length: the euro sign is one byte in this code page.
        {"mixed text", QStringLiteral("ID"), QString::fromUtf8("A测€é"),
         join({{'I', 'D'}, Bytes(30, 0x30), {0x41, 0xB2, 0xE2, 0x80, 0xA8, 0xA6}, Bytes(26, 0x20)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_identity(c.id, c.tag);
        run(sop::OpWritePdtag);
        EXPECT_EQ(sent(71), wire::make_frame(0x16, c.payload));
        EXPECT_EQ(status(), QStringLiteral("正在写DeviceID、PDTag"));
        EXPECT_TRUE(app().t.Timer2.isEnabled());
        EXPECT_EQ(app().t.Timer2.interval(), 2000);
    }
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Identity, APdTagThatDoesNotFitOrCannotBeHeldIsSentOnNeitherLink) {
    struct Case {
        const char* name;
        QString tag;
        bool message;  // refused with a message box, else with an error-log line
    };
    const Case cases[] = {
        {"17 double-byte characters", chars(17, "测"), false},
        {"31 letters and one double-byte character", chars(31, "A") + QString::fromUtf8("测"), false},
        {"a character the code page lacks", QString::fromUtf8("AกB"), true},
        {"a character outside the basic plane", QString::fromUtf8("A😀"), true},
    };
    for (bool network : {false, true}) {
        if (network) use_network();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (network ? ", network" : ", serial"));
            set_identity(QStringLiteral("ID"), c.tag);
            fx.dialogs.shown.clear();
            const int lines = log_lines();
            if (network) {
                run(nop::OpReadPdtag);
                ASSERT_TRUE(request());
                app().st.IdReadForWrite = true;
                answer_read(device_record(wire::encode_identity_block(Bytes{}, Bytes{})));
                run(nop::OpWritePdtag);
                EXPECT_TRUE(nothing_sent());
            } else {
                run(sop::OpWritePdtag);
                EXPECT_TRUE(sent(71, 200).empty());
            }
            // Nothing went out, so nothing waits for a reply; nothing reports it as written.
            EXPECT_FALSE(app().t.Timer2.isEnabled());
            EXPECT_NE(status(), QStringLiteral("写PD_Tag成功"));
            if (c.message) {
                ASSERT_EQ(fx.dialogs.shown.size(), 1u);
                EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral("PD_Tag中含有无法转换的字符，不能写入！"));
                EXPECT_EQ(log_lines(), lines);
            } else {
                EXPECT_TRUE(fx.dialogs.shown.empty());
                EXPECT_EQ(log_lines(), lines + 1);
                EXPECT_TRUE(fx.log_text().contains(network ? QStringLiteral("StorePDTag(Form1)")
                                                           : QStringLiteral("SetPdtag(Form1)")));
            }
            app().t.Timer2.setEnabled(false);
        }
    }
}

TEST_F(Identity, AFieldReadIsShownWholeAndWrittenBackByteForByte) {
    const Bytes tag = join({{0xB2, 0xE2, 0xCA, 0xD4, 'A', 'B'}, Bytes(26, 0x20)});  // 测试AB and blanks
    const Bytes id = join({{'I', 'D', 0x00}, Bytes(29, 'X')});                       // ends at its zero byte
    receive_serial(wire::make_frame(0x15, join({id, tag})));
    EXPECT_EQ(status(), QStringLiteral("读PDTag、DeviceID成功"));
    EXPECT_EQ(f().txtDevID->text(), QStringLiteral("ID"));
    EXPECT_EQ(f().txtPD_Tag->text(), QString::fromUtf8("测试AB") + QString(26, QLatin1Char(' ')));
    EXPECT_FALSE(app().t.Timer1.isEnabled());  // a read without wait touches no timer
    run(sop::OpWritePdtag);
    const Bytes frame = sent(71);
    ASSERT_EQ(frame.size(), 71u);
    EXPECT_EQ(Bytes(frame.begin() + 35, frame.begin() + 67), tag);

    // The write's echo changes the PD_Tag only, and ends the wait.
    f().txtDevID->setText(QStringLiteral("KEEP"));
    receive_serial(wire::make_frame(0x16, wire::encode_identity_block(Bytes{'N'}, Bytes{'E', 'C', 'H', 'O'})));
    EXPECT_EQ(status(), QStringLiteral("写PDTag、DeviceID成功"));
    EXPECT_EQ(f().txtDevID->text(), QStringLiteral("KEEP"));
    EXPECT_EQ(f().txtPD_Tag->text(), QStringLiteral("ECHO") + QString(28, QLatin1Char(' ')));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Identity, TheNetworkWriteGoesOutOverTheRecordItsPreReadBrought) {
    use_network();
    const Bytes read = device_record(wire::encode_identity_block(Bytes{'O', 'L', 'D'}, Bytes{'o', 'l', 'd'}));
    set_identity(QStringLiteral("NEWID"), QString::fromUtf8("新TAG"));
    // As the set-parameter sequence queues it: the pre-read directly before the write.
    app().st.IdReadForWrite = true;
    app().st.NetTxData = Bytes(82, 0xEE);  // what an earlier write left
    run(nop::OpReadPdtag);
    auto pre = request();
    ASSERT_TRUE(pre);
    EXPECT_EQ(std::make_pair(pre->index, pre->sub), std::make_pair(uint16_t{10010}, uint16_t{2}));
    f().Text2->setText(QStringLiteral("before"));
    answer_read(read);
    EXPECT_FALSE(app().st.IdReadForWrite);
    EXPECT_EQ(status(), QStringLiteral("before"));  // nothing shown
    EXPECT_EQ(f().txtPD_Tag->text(), QString::fromUtf8("新TAG"));
    run(nop::OpWritePdtag);
    auto write = request();
    ASSERT_TRUE(write);
    EXPECT_EQ(write->service, wire::kNetSvcWrite);
    EXPECT_EQ(std::make_pair(write->index, write->sub), std::make_pair(uint16_t{10010}, uint16_t{1}));
    const Bytes identity = wire::encode_identity_block(Bytes{'N', 'E', 'W', 'I', 'D'}, Bytes{0xD0, 0xC2, 'T', 'A', 'G'});
    EXPECT_EQ(write->payload, join({identity, Bytes(read.begin() + 64, read.end())}));
    receive_write_ack(10010, 1);
    EXPECT_EQ(status(), QStringLiteral("写PD_Tag成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());

    // A second write without a pre-read of its own sends nothing, not the last payload.
    const int lines = log_lines();
    run(nop::OpWritePdtag);
    EXPECT_TRUE(nothing_sent());
    EXPECT_EQ(log_lines(), lines + 1);
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("StorePDTag(Form1)")));
    app().t.Timer2.setEnabled(false);

    // Nor one whose pre-read is not the read that went out last (its reply was lost).
    app().st.IdReadForWrite = true;
    run(nop::OpReadPdtag);
    ASSERT_TRUE(request());
    answer_read(read);
    run(nop::OpReadPdtag);  // the reply to this one never comes
    ASSERT_TRUE(request());
    run(nop::OpWritePdtag);
    EXPECT_TRUE(nothing_sent());
    EXPECT_EQ(log_lines(), lines + 2);
}

TEST_F(Identity, ANetworkReadIsShownUnlessItIsAPreRead) {
    use_network();
    f().txtDevID->setText(QStringLiteral("FROM SYSINFO"));
    const Bytes record = device_record(wire::encode_identity_block(Bytes{'D'}, Bytes{'T', 'A', 'G'}));
    receive_read(10010, 2, 0, record);
    EXPECT_EQ(status(), QStringLiteral("读DeviceID、PDTag成功"));
    EXPECT_EQ(f().txtPD_Tag->text(), QStringLiteral("TAG") + QString(29, QLatin1Char(' ')));
    EXPECT_EQ(f().txtDevID->text(), QStringLiteral("FROM SYSINFO"));
    EXPECT_EQ(app().st.DevDescripBuf, record);

    // A reply shorter than the record is rejected whole, with one log line.
    app().st.IdReadForWrite = true;
    app().st.NetTxData = {1, 2, 3};
    receive_read(10010, 2, 0, Bytes(record.begin(), record.end() - 1));
    EXPECT_TRUE(app().st.IdReadForWrite);
    EXPECT_EQ(app().st.NetTxData, (Bytes{1, 2, 3}));
    EXPECT_FALSE(app().st.IdWriteRecord);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("wsckR_W_DataArrival(Form1)")));
    // A write of another sub-index of the description only ends the wait.
    app().t.Timer2.setEnabled(true);
    app().t.Timer1.setEnabled(false);
    receive_write_ack(10010, 3);
    EXPECT_TRUE(app().t.Timer1.isEnabled());
}

TEST_F(Identity, ShortSerialRepliesAreRejectedWhole) {
    f().txtPD_Tag->setText(QStringLiteral("KEEP"));
    app().t.Timer2.setEnabled(true);
    for (uint8_t fc : {0x15, 0x16}) {
        receive_serial(wire::make_frame(fc, Bytes(63, 'X')));
        EXPECT_EQ(f().txtPD_Tag->text(), QStringLiteral("KEEP")) << int(fc);
        EXPECT_TRUE(app().t.Timer2.isEnabled()) << int(fc);
    }
    EXPECT_EQ(log_lines(), 2);
}

TEST_F(Identity, SaveAndRestoreAreSerialCommandsWithoutPayload) {
    f().Command_Store->setEnabled(true);
    f().Command_Store->click();
    EXPECT_EQ(app().st.CmdTop, 1);
    Timer1_Timer(app());
    EXPECT_EQ(sent(7), (Bytes{0x55, 0x55, 0x37, 0xFE, 0x96, 0xAA, 0xAA}));
    EXPECT_EQ(status(), QStringLiteral("正在保存系统参数"));
    EXPECT_EQ(app().t.Timer2.interval(), 1000);
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    receive_serial(wire::make_frame(0x37));
    EXPECT_EQ(status(), QStringLiteral("保存系统参数成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());

    // Restore runs before the read-all batch the same click queues.
    Command_Resume_Click(app());
    EXPECT_EQ(app().st.CmdTop, 13);
    EXPECT_EQ(top_cmd(app().st), sop::OpResumeSysParam);
    EXPECT_EQ(app().st.CmdQueue[12], sop::OpReadAiAlarm);
    Timer1_Timer(app());
    EXPECT_EQ(sent(7), (Bytes{0x55, 0x55, 0x38, 0xBE, 0x92, 0xAA, 0xAA}));
    EXPECT_EQ(status(), QStringLiteral("正在恢复系统参数"));
    receive_serial(wire::make_frame(0x38));
    EXPECT_EQ(status(), QStringLiteral("恢复系统参数成功"));
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();

    // On the Ethernet link neither sends anything.
    use_network();
    app().st.CmdTop = 0;
    Command_Store_Click(app());
    Timer1_Timer(app());
    EXPECT_EQ(status(), QStringLiteral("无此功能号"));
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_TRUE(nothing_sent());
}

}  // namespace
}  // namespace mxa
