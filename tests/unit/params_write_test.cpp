// The system-parameter write blocks as the executor builds them from the record and the
// window: the form by firmware word, the checks with their messages and log lines.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/connection.h"
#include "params/sysinfo_write.h"
#include "support/form_fixture.h"
#include "support/pty.h"

namespace mxa {
namespace {

struct Write : ::testing::Test {
    Write() {
        // The serial port is opened on the pseudo-terminal's path, so whatever SetSysInfo_Serial
        // sends can be read back from line.
        app().Comm1.setPortName(line.path());
        app().Comm1.open();
        fill_aq_type_lists(app());
        auto& f = app().f;
        // Eight channels get valid values: types cycle through combo indices 0 to 6 (channel 7
        // wraps to 0), engineering values "0" to "7" and limits of ±100, so each test breaks only
        // the field it studies.
        for (size_t i = 0; i < 8; ++i) {
            f.ComboType2[i]->setCurrentIndex(static_cast<int>(i % 7));
            f.prjTxt[i]->setText(QString::number(i));
            f.txt_AIUp[i]->setText(QStringLiteral("100"));
            f.txt_AIDown[i]->setText(QStringLiteral("-100"));
        }
        // MAC box k holds k as a hex digit; box 1 holds "1", which the frame carries as byte 0x01.
        for (size_t k = 0; k < 6; ++k) f.txt_MAC[k]->setText(QString::number(k, 16).toUpper());
        // Exactly 32 characters, the width of the DeviceID field that starts at byte 149.
        f.txtDevID->setText(QStringLiteral("02000000000000000101202406150012"));
        f.txtPD_Tag->setText(QStringLiteral("AB"));
    }
    App& app() { return *fx.app; }
    Form1Controls& f() { return fx.app->f; }
    void set_version(uint16_t v) { app().st.SysInfo.InnerVersion = v; }
    // The frame the serial builder sent, or nothing.
    wire::Bytes serial_frame(size_t expected) {
        // Waits up to 300 ms for the expected count; a builder that refuses sends nothing, so
        // tests expect an empty result then.
        SetSysInfo_Serial(app());
        return line.read(expected, 300);
    }
    std::vector<QString> prompts() const {
        std::vector<QString> out;
        for (const auto& s : fx.dialogs.shown) out.push_back(s.prompt);
        return out;
    }

    test::Pty line;
    test::FormFixture fx;
};

// 0x2000 gives a 91-byte serial frame and 0x2554 a 220-byte one; offsets in the long frame count
// from the byte after its three-byte head, so MAC byte k sits at 3+54+k and the tag "AB" starts at
// 3+181.
TEST_F(Write, TheFirmwareWordChoosesTheFormOnBothLinks) {
    set_version(0x2000);
    EXPECT_EQ(serial_frame(91).size(), 91u);
    set_version(0x2554);
    const wire::Bytes frame = serial_frame(220);
    ASSERT_EQ(frame.size(), 220u);
    EXPECT_EQ(frame[2], 0x04);
    EXPECT_EQ(frame[3 + 54 + 1], 0x01);  // MAC byte 1
    EXPECT_EQ(frame[3 + 181], 'A');
    // After the two tag bytes comes 0x1F, the same value an empty tag leaves at byte 181.
    EXPECT_EQ(frame[3 + 183], 0x1F);
    // The network buffer uses the same offsets with no head: 232 bytes for 0x2554, the last 19
    // zero, and 84 bytes for 0x1106.
    ASSERT_TRUE(StoreSysInfo_Network(app()));
    EXPECT_EQ(app().st.NetTxData.size(), 232u);
    EXPECT_EQ(wire::Bytes(app().st.NetTxData.begin() + 213, app().st.NetTxData.end()), wire::Bytes(19, 0));
    set_version(0x1106);
    ASSERT_TRUE(StoreSysInfo_Network(app()));
    EXPECT_EQ(app().st.NetTxData.size(), 84u);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Write, SecondPortTimingsAreTakenAsShown) {
    set_version(0x2000);
    f().Text_InterTimeComm2->setText(QStringLiteral("40000"));
    f().Text_WaitTimeComm2->setText(QStringLiteral("65535"));
    ASSERT_TRUE(StoreSysInfo_Network(app()));
    // 40000 is 0x9C40, stored low byte first at 48 and 49; the wait time's 65535 leaves 0xFF at
    // 50.
    EXPECT_EQ(app().st.NetTxData[48], 0x40);
    EXPECT_EQ(app().st.NetTxData[49], 0x9C);
    EXPECT_EQ(app().st.NetTxData[50], 0xFF);
    // An empty, out-of-range or non-numeric error time makes both builders refuse; each refusal
    // writes one log line naming its builder and shows no dialog, so three cases give three of
    // each.
    for (const char* bad : {"", "256", "x"}) {
        f().Text_ErrorTimeComm2->setText(QString::fromUtf8(bad));
        app().st.NetTxData.clear();
        EXPECT_FALSE(StoreSysInfo_Network(app())) << bad;
        EXPECT_TRUE(serial_frame(91).empty()) << bad;
    }
    EXPECT_EQ(fx.log_text().count(QStringLiteral("StoreSysInfo(Form1)")), 3);
    EXPECT_EQ(fx.log_text().count(QStringLiteral("SetSysInfo(Form1)")), 3);
    EXPECT_TRUE(fx.dialogs.shown.empty());
}

TEST_F(Write, TheExtendedBuildStopsWithItsMessages) {
    set_version(0x2554);
    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message;  // nullptr: an error-log line instead
    };
    const Case cases[] = {
        {f().txt_MAC[2], "G1", "2号地址书写错误"},
        {f().txt_MAC[2], "é1", "2号地址书写错误"},  // not an ASCII hex digit in any code page
        {f().txt_MAC[2], "１", "2号地址书写错误"},  // a full-width digit
        // (A MAC box holds two characters at most: a value above FF cannot be typed.)
        {f().txt_MAC[5], "", nullptr},
        {f().prjTxt[3], "abc", "工程校准值错误!"},
        {f().prjTxt[3], "32768", "工程校准值超出范围!"},
        {f().prjTxt[3], "", "工程校准值错误!"},
    };
    // Each case breaks one box and puts its old text back at the end of the loop, so only that
    // field is wrong.
    for (const Case& c : cases) {
        const QString old = c.box->text();
        c.box->setText(QString::fromUtf8(c.text));
        fx.dialogs.shown.clear();
        const QString log_before = fx.log_text();
        // The serial build runs first, then the network one; a message case shows one dialog from
        // each and logs nothing, while the empty MAC box shows none and adds one log line per
        // builder.
        EXPECT_TRUE(serial_frame(220).empty()) << c.text;
        EXPECT_FALSE(StoreSysInfo_Network(app())) << c.text;
        if (c.message) {
            ASSERT_EQ(fx.dialogs.shown.size(), 2u) << c.text;
            EXPECT_EQ(fx.dialogs.shown[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(fx.log_text(), log_before);
        } else {
            EXPECT_TRUE(fx.dialogs.shown.empty()) << c.text;
            EXPECT_EQ(fx.log_text().count(QLatin1Char('\n')), log_before.count(QLatin1Char('\n')) + 2) << c.text;
        }
        c.box->setText(old);
    }
    // The last case's two dialogs are still recorded, since the list is only cleared inside the
    // loop.
    EXPECT_EQ(fx.dialogs.shown.size(), 2u);
    // The prompt of the engineering values: exclamation icon, title 提示.
    f().prjTxt[0]->setText(QStringLiteral("1e9"));
    fx.dialogs.shown.clear();
    StoreSysInfo_Network(app());
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(fx.dialogs.shown[0].icon, MsgIcon::Exclamation);
}

TEST_F(Write, PdTagBytesAndTheirLimits) {
    set_version(0x2554);
    // Sixteen double-byte characters fill the 32-byte tag field 181 to 212 exactly: 中 encodes as
    // D6 D0, so the field opens with 0xD6 and ends with 0xD0.
    const QString sixteen = QString(16, QChar(u'中'));
    f().txtPD_Tag->setText(sixteen);
    ASSERT_TRUE(StoreSysInfo_Network(app()));
    EXPECT_EQ(app().st.NetTxData[181], 0xD6);
    EXPECT_EQ(app().st.NetTxData[212], 0xD0);
    // 17 double-byte characters, or 31 ASCII and one double-byte: too long, logged.
    for (const QString& tag : {sixteen + QChar(u'中'), QString(31, QLatin1Char('a')) + QChar(u'中')}) {
        f().txtPD_Tag->setText(tag);
        EXPECT_FALSE(StoreSysInfo_Network(app()));
    }
    // Overlong tags are refused through the log, not a dialog: one StoreSysInfoFix line for each.
    EXPECT_EQ(fx.log_text().count(QStringLiteral("StoreSysInfoFix(Form1)")), 2);
    // A character the code page cannot hold is refused, never written as "?".
    f().txtPD_Tag->setText(QString::fromUtf8("A\xF0\x9F\x98\x80"));
    EXPECT_FALSE(StoreSysInfo_Network(app()));
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    // The DeviceID: its first 32 characters, "0" after a short one.
    f().txtPD_Tag->clear();
    f().txtDevID->setText(QStringLiteral("AB"));
    ASSERT_TRUE(StoreSysInfo_Network(app()));
    EXPECT_EQ(app().st.NetTxData[149], 'A');
    EXPECT_EQ(app().st.NetTxData[151], '0');
    EXPECT_EQ(app().st.NetTxData[181], 0x1F);
}

TEST_F(Write, EveryOutputTypeMustBeChosen) {
    set_version(0x2554);
    // Index -1 leaves channel 6 with no type; the build refuses and logs.
    f().ComboType2[6]->setCurrentIndex(-1);
    EXPECT_FALSE(StoreSysInfo_Network(app()));
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("StoreSysInfoFix(Form1)")));
}

}  // namespace
}  // namespace mxa
