// The system-parameter record in the window: the readers of both links, the display with
// its corrections and version check, the serial-number decoder and the edit back into
// the record.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "core/net_dispatch.h"
#include "core/serial_dispatch.h"
#include "params/parameter_edit.h"
#include "params/sysinfo_display.h"
#include "platform/controls.h"
#include "support/form_fixture.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_reply.h"

namespace mxa {
namespace {

// An MXA4500 whose every field differs from its neighbours.
wire::SysInfoReply worked_reply() {
    // Each field holds a distinct value, so every expectation in ASerialReplyFillsTheWindow can be
    // traced back to exactly one field of this reply.
    wire::SysInfoReply r;
    SysInfoRec& s = r.rec;
    s.Series = 12;
    s.IP = {192, 168, 1, 20};
    s.ModuleAddr = 7;
    // Codes 0, 2, 1 and 21 in rows 0 to 3 show as list indexes 0 to 3. Code 12 in row 7 is one the
    // sensor list cannot show, so the window stores it in UnshownSensorCode[7].
    s.SensorType = {0, 2, 1, 21, 0, 2, 1, 12, 12, 12, 12};
    s.ComCfg = {{{0xC3, 0x11}, {0xB4, 0x01}}};
    s.DIPrevent = {20, 0};
    s.TempComp = -15;
    s.ColdFlags = 0xC4;
    s.ScanCtrl = 40000;
    s.ScanInterval = 300;
    s.DeviceType = 12;
    s.AQPrjVal = {1, -2, 3, -4, 5, -6, 7, -8};
    s.InnerVersion = 0x2105;
    s.Version = 0x12;
    s.ProdYear = {0xE8, 0x07};  // 2024
    s.ProdTime = {1, 15, 8, 30, 45};
    // The second byte, 2, has no entry in its list, so ComboMS[1] ends with no selection, index
    // -1.
    s.MasterSlave = {1, 2};
    s.ChnlEnable = {1, 1, 2, 0, 1, 1, 1, 1, 0, 0, 0};
    s.UdpPort = 40000;
    s.CpuType = 3;
    s.SubErr = 5;
    s.SubcommIntv = 100;
    s.SubWaitTime = 1000;
    s.RSDataTime = {9, 11};
    s.RunState = 1;
    // These fields live outside rec. The boot byte 0x1A is expected as "Boot: 1.10". A flash mask
    // with only bit 0 set colours shpFlash[0] as an error and leaves shpFlash[1] on.
    r.boot_version = 0x1A;
    r.port1_sub_err = 3;
    r.port1_sub_intv = 65535;
    r.port1_sub_wait = 500;
    r.flash_error_mask = 0x0001;
    return r;
}

// Encodes the reply in its serial layout and wraps it with make_frame, the form that
// dispatch_serial_frame takes.
wire::Bytes serial_reply(const wire::SysInfoReply& r) {
    return wire::make_frame(0x01, wire::encode_sysinfo_reply(r, wire::Link::Serial));
}

// Each test gets a fresh FormFixture. The helpers feed replies through the window's own dispatch
// entry points, run under the handler's name by trap, so a failure shows up in the log that the
// tests expect to be empty.
struct Display : ::testing::Test {
    App& app() { return *fx.app; }
    Form1Controls& f() { return fx.app->f; }
    void receive_serial(const wire::Bytes& frame) {
        app().trap("comm1_OnComm(Form1)", [&] { dispatch_serial_frame(app(), frame); });
    }
    void receive_network(const wire::SysInfoReply& r) {
        auto& st = app().st;
        // Sequence 7 goes into both the expected read sequence and the pending read request,
        // matching the sequence given to make_reply, so the dispatcher takes the reply as the
        // answer to that read.
        st.NetReadSeq = 7;
        st.LastReadRequest = {7, 10003, 1, 0};
        app().trap("wsckR_W_DataArrival(Form1)", [&] {
            dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcRead, true, 7,
                                                       wire::encode_sysinfo_reply(r, wire::Link::Network)));
        });
    }
    test::FormFixture fx;
};

// With VersionCheckPending set, the worked version 0x2105 must raise no dialog. The reply must
// still fill every control and clear the flag.
TEST_F(Display, ASerialReplyFillsTheWindow) {
    app().st.VersionCheckPending = true;
    receive_serial(serial_reply(worked_reply()));
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
    EXPECT_TRUE(fx.dialogs.shown.empty());
    const std::pair<QLineEdit*, const char*> texts[] = {
        {f().txtSeries, "0012"},          // the decoder's four digits of the serial number
        {f().txtModuleAddr, "7"},         {f().txtIp[0], "192"},       {f().txtIp[3], "20"},
        {f().txtDIPrevent, "20"},         {f().txtTempComp, "-15"},    {f().ScanCtrl, "40000"},
        {f().ScanInterval, "300"},        {f().lblNUM, "101202401150012"},
        {f().txt_AQjust[7], "-8"},        {f().uPortTxt, "40000"},     {f().cpuTxt, "3"},
        {f().txtSubErr, "5"},             {f().txtSubcommIntv, "100"}, {f().txtSubWaitTime, "1000"},
        {f().txtInnerVersion, "2.105"},   {f().txt_RSDataTime[0], "9"}, {f().txt_RSDataTime[1], "11"},
        {f().Text_ErrorTimeComm2, "3"},   {f().Text_InterTimeComm2, "65535"}, {f().Text_WaitTimeComm2, "500"},
        {f().txtDeviceType, "MXA4500"},
    };
    // A mismatch reports the control's objectName, so a failure points straight at the field.
    for (auto [box, text] : texts) EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->objectName().toStdString();
    // txtDevID is built from "02", fifteen zeros, and then the same fifteen-character number shown
    // in lblNUM.
    EXPECT_EQ(f().txtDevID->text(), QStringLiteral("02") + QString(15, QLatin1Char('0')) + QStringLiteral("101202401150012"));
    EXPECT_EQ(f().lb_BookNo->text(), QStringLiteral("Boot: 1.10"));
    EXPECT_EQ(f().lblVersion->text(), QStringLiteral("1.2"));
    EXPECT_EQ(f().Text2->text(), QStringLiteral("取系统信息"));
    const std::pair<QComboBox*, int> lists[] = {
        {f().ChnlSensor[0], 0}, {f().ChnlSensor[1], 1}, {f().ChnlSensor[2], 2}, {f().ChnlSensor[3], 3},
        {f().ChnlSensor[7], 0}, {f().ComboCold, 1},     {f().Combo6[0], 4},     {f().Combo9[0], 3},
        {f().Combo10[0], 1},    {f().Combo6[1], 2},     {f().Combo7[1], 1},     {f().Combo8[1], 1},
        {f().Combo9[1], 4},     {f().ComboMS[0], 1},    {f().ComboMS[1], -1},
    };
    for (auto [box, index] : lists) EXPECT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
    EXPECT_EQ(f().datePicker->date(), QDate(2024, 1, 15));
    EXPECT_EQ(f().timePicker->time(), QTime(8, 30, 45));
    EXPECT_EQ(f().cmdChnlEnable[0]->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(back_color(f().cmdChnlEnable[0]), kColorOn);
    EXPECT_EQ(f().cmdChnlEnable[2]->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(back_color(f().bt_RunStop), kColorOn);
    EXPECT_EQ(back_color(f().shpFlash[0]), kColorError);
    EXPECT_EQ(back_color(f().shpFlash[1]), kColorOn);
    EXPECT_TRUE(f().opSingle->isChecked());
    EXPECT_TRUE(f().ophandornot[1]->isChecked());
    // The profile: a few rows of each kind.
    EXPECT_TRUE(f().cmdSetPara->isEnabled());
    EXPECT_FALSE(f().cmdSetZero->isEnabled());
    EXPECT_FALSE(f().txtPD_Tag->isEnabled());
    EXPECT_TRUE(f().Combo6[1]->isEnabled());
    EXPECT_TRUE(f().bt_CheckRAM->isEnabled());
    // The record as read; the code the sensor list cannot show is remembered.
    EXPECT_EQ(app().st.SysInfo.InnerVersion, 0x2105);
    EXPECT_EQ(app().st.UnshownSensorCode[7], 12);
    // A code the list can show is marked -1 instead.
    EXPECT_EQ(app().st.UnshownSensorCode[3], -1);
    EXPECT_FALSE(app().st.VersionCheckPending);
}

// The network reader takes the same record but keeps the stored Version byte: 0x56 survives a
// reply that carries 0x34. It reports success with its own status text.
TEST_F(Display, TheNetworkTwinKeepsTheVersionByteAndNamesTypesItsOwnWay) {
    wire::SysInfoReply r = worked_reply();
    r.rec.DeviceType = 13;
    r.rec.Version = 0x34;
    app().st.SysInfo.Version = 0x56;
    receive_network(r);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
    EXPECT_EQ(app().st.SysInfo.Version, 0x56);
    EXPECT_EQ(f().Text_InterTimeComm2->text(), QStringLiteral("65535"));
    EXPECT_EQ(f().Text2->text(), QStringLiteral("读系统参数成功"));
    // Type 13 has no serial-number prefix of its own: the decoder names prefix 87.
    EXPECT_EQ(f().lblNUM->text().left(2), QStringLiteral("87"));
    r.rec.DeviceType = 8;  // unknown: the network reader leaves the RAM test button alone
    f().bt_CheckRAM->setEnabled(false);
    receive_network(r);
    EXPECT_FALSE(f().bt_CheckRAM->isEnabled());
}

TEST_F(Display, AShortReplyIsRejectedWholeWithOneLogLine) {
    const SysInfoRec before = app().st.SysInfo;
    wire::Bytes frame = serial_reply(worked_reply());
    // A 94-byte frame: one byte short of what the reader takes (good CRC and markers).
    wire::Bytes payload(frame.begin() + 3, frame.begin() + 3 + 87);
    receive_serial(wire::make_frame(0x01, payload));
    EXPECT_EQ(fx.log_text().count(QLatin1Char('\n')), 1);
    // Nothing from the short reply reaches the record or the window: Series keeps its earlier
    // value and txtSeries stays empty.
    EXPECT_EQ(app().st.SysInfo.Series, before.Series);
    EXPECT_TRUE(f().txtSeries->text().isEmpty());
}

// Both warnings show first: the no-program one, then the parameter-error one. The display still
// completes: bit 4 of the flash mask colours shpFlash[4], and the series is shown.
TEST_F(Display, WarningsComeBeforeTheDisplayAndTheReplyIsAppliedInFull) {
    wire::SysInfoReply r = worked_reply();
    r.no_program = 1;
    r.flash_error_mask = 0x0010;
    receive_serial(serial_reply(r));
    ASSERT_EQ(fx.dialogs.shown.size(), 2u);
    EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral("无用户程序，请升级用户程序"));
    EXPECT_EQ(fx.dialogs.shown[1].prompt, QStringLiteral("设备参数错误，请恢复默认参数"));
    EXPECT_EQ(back_color(f().shpFlash[4]), kColorError);
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("0012"));
}

TEST_F(Display, ImpossibleProductionValuesAreCorrectedInTheRecord) {
    struct Case {
        std::array<uint8_t, 2> year;
        std::array<uint8_t, 5> time;
        QDate date;
        QTime clock;
    };
    // Year 0 and year 0xFFFF both fall back to 1900. A month of 13 and a day of 32 become January
    // 1. A time of 24:60:60 becomes midnight. April 31 is clamped to April 30.
    const Case cases[] = {
        {{0x00, 0x00}, {13, 32, 24, 60, 60}, QDate(1900, 1, 1), QTime(0, 0, 0)},
        {{0xFF, 0xFF}, {0, 0, 23, 59, 59}, QDate(1900, 1, 1), QTime(23, 59, 59)},
        {{0xE8, 0x07}, {4, 31, 1, 2, 3}, QDate(2024, 4, 30), QTime(1, 2, 3)},
    };
    for (const Case& c : cases) {
        wire::SysInfoReply r = worked_reply();
        r.rec.ProdYear = c.year;
        r.rec.ProdTime = c.time;
        receive_serial(serial_reply(r));
        EXPECT_EQ(f().datePicker->date(), c.date);
        EXPECT_EQ(f().timePicker->time(), c.clock);
        // The year bytes are little-endian, so 0xE8, 0x07 reads as 2024. The corrected values must
        // also be written back into SysInfo, not only into the pickers.
        const int year = app().st.SysInfo.ProdYear[0] | (app().st.SysInfo.ProdYear[1] << 8);
        EXPECT_EQ(year, c.date.year());
        EXPECT_GE(app().st.SysInfo.ProdTime[0], 1);
        EXPECT_LE(app().st.SysInfo.ProdTime[2], 23);
    }
}

// Inner version 0x8000 warns once. The first reply clears the pending flag, so the second reply
// stays silent.
TEST_F(Display, TheVersionCheckRunsOncePerStart) {
    wire::SysInfoReply r = worked_reply();
    r.rec.InnerVersion = 0x8000;
    app().st.VersionCheckPending = true;
    receive_serial(serial_reply(r));
    receive_serial(serial_reply(r));
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral("设备版本过高，请更新调试程序或配置文件"));
    EXPECT_EQ(fx.dialogs.shown[0].title, app().title);
    r.rec.DeviceType = 1;  // no check for this type, but it is used up
    app().st.VersionCheckPending = true;
    // The dialog count stays at one, yet the flag is still cleared.
    receive_serial(serial_reply(r));
    EXPECT_FALSE(app().st.VersionCheckPending);
    EXPECT_EQ(fx.dialogs.shown.size(), 1u);
}

// The decoder runs whenever lblNUM's text changes.
TEST_F(Display, TheSerialNumberDecoder) {
    f().txtDeviceType->setText(QStringLiteral("kept"));
    // A 14-character number splits into a two-character prefix, eight date digits and four series
    // digits. Prefix 87 names MXA1500.
    f().lblNUM->setText(QStringLiteral("87202305090123"));
    EXPECT_EQ(f().txtDeviceType->text(), QStringLiteral("MXA1500"));
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("0123"));
    EXPECT_EQ(f().datePicker->date(), QDate(2023, 5, 9));
    f().lblNUM->setText(QStringLiteral("999202401020007"));  // unknown 15-character prefix
    // An unrecognised 15-character prefix leaves the type text as it was. The unrecognised
    // 14-character prefix below writes the not-recognised message instead.
    EXPECT_EQ(f().txtDeviceType->text(), QStringLiteral("MXA1500"));
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("0007"));
    f().lblNUM->setText(QStringLiteral("11202401020007"));
    EXPECT_EQ(f().txtDeviceType->text(), QStringLiteral("未编制设备,无法识别"));
    f().lblNUM->setText(QStringLiteral("1120240102000"));  // 13 characters: nothing
    // Neither the 13-character text nor the cleared text touches the fields or writes to the log.
    f().lblNUM->clear();
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("0007"));
    EXPECT_TRUE(fx.log_text().isEmpty());
    // A series longer than four digits whose last four the number carries stays whole.
    f().txtSeries->setText(QStringLiteral("12345"));
    f().lblNUM->setText(QStringLiteral("87202401022345"));
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("12345"));
    // Letters in the month position raise an error, which the log records under the decoder's
    // handler name.
    f().lblNUM->setText(QStringLiteral("872024AB020007"));
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("lblNUM_Change(Form1)")));
    // Year, month, day are set in turn: a bad month leaves the year already set.
    f().datePicker->setDate(QDate(2020, 3, 4));
    f().lblNUM->setText(QStringLiteral("872019XX050007"));
    EXPECT_EQ(f().datePicker->date(), QDate(2019, 3, 4));
    f().lblNUM->setText(QStringLiteral("872018071X0007"));
    EXPECT_EQ(f().datePicker->date(), QDate(2018, 7, 4));
}

struct Edit : Display {
    // Loading the worked reply first gives every field a value before a test edits it.
    Edit() { receive_serial(serial_reply(worked_reply())); }
};

TEST_F(Edit, ModuleAddressAndSeriesReadLeniently) {
    const std::tuple<const char*, const char*, int, int> cases[] = {
        {"300", "70000", 44, 4464}, {"255.6", "0012", 0, 12}, {"abc", "-5", 0, -5}, {"12.5", "13.5", 12, 14}};
    for (auto [addr, series, m, s] : cases) {
        f().txtModuleAddr->setText(QString::fromUtf8(addr));
        f().txtSeries->setText(QString::fromUtf8(series));
        EXPECT_FALSE(ChangeParameter(app()).has_value()) << addr;
        EXPECT_EQ(app().st.SysInfo.ModuleAddr, m) << addr;
        EXPECT_EQ(app().st.SysInfo.Series, s) << series;
    }
}

// Each field that cannot be converted makes ChangeParameter return that field's Chinese name. The
// whole record then stays untouched, including the module address 9 entered beforehand.
TEST_F(Edit, AFieldThatDoesNotConvertChangesNothing) {
    const SysInfoRec before = app().st.SysInfo;
    f().txtModuleAddr->setText(QStringLiteral("9"));
    const std::pair<QLineEdit*, const char*> bad[] = {
        {f().txtIp[2], "IP地址"}, {f().txtDIPrevent, "DI防抖时间"}, {f().txtTempComp, "冷校准"},
        {f().txt_RSDataTime[1], "数据包间隔"}};
    for (auto [box, name] : bad) {
        const QString old = box->text();
        // The data-interval box, and below it the IP box, get 256, which is too large for a byte.
        // The other boxes get text that is not a number.
        box->setText(box == f().txt_RSDataTime[1] ? QStringLiteral("256") : QStringLiteral("x"));
        if (box == f().txtIp[2]) box->setText(QStringLiteral("256"));
        const auto field = ChangeParameter(app());
        ASSERT_TRUE(field.has_value());
        EXPECT_EQ(*field, QString::fromUtf8(name));
        EXPECT_EQ(app().st.SysInfo.ModuleAddr, before.ModuleAddr);  // not even the earlier fields
        EXPECT_EQ(app().st.SysInfo.IP, before.IP);
        box->setText(old);
    }
    f().txtModuleAddr->setText(QStringLiteral("-1"));
    EXPECT_EQ(ChangeParameter(app()), QStringLiteral("模块地址"));
    // One log line per failed call: four for the bad fields and one for the negative address.
    EXPECT_EQ(fx.log_text().count(QStringLiteral("ChangeParameter(Form1)")), 5);
}

TEST_F(Edit, TheOtherFieldsGoBackIntoTheRecord) {
    f().txtDIPrevent->setText(QStringLiteral("20"));
    f().ComboCold->setCurrentIndex(1);
    // The stored 0x80 becomes 0xC4 with ComboCold at index 1, and goes back to 0x80 at index 0.
    app().st.SysInfo.ColdFlags = 0x80;
    f().uPortTxt->setText(QStringLiteral("70000"));
    f().cpuTxt->setText(QStringLiteral("65535"));
    f().txtSubErr->setText(QStringLiteral(""));
    f().Combo6[0]->setCurrentIndex(4);
    f().Combo7[0]->setCurrentIndex(1);
    f().Combo8[0]->setCurrentIndex(1);
    f().Combo9[0]->setCurrentIndex(3);
    f().Combo10[0]->setCurrentIndex(1);
    f().datePicker->setDate(QDate(3001, 2, 3));
    ASSERT_FALSE(ChangeParameter(app()).has_value());
    const SysInfoRec& r = app().st.SysInfo;
    // DI prevent 20 is written as a little-endian pair.
    EXPECT_EQ(r.DIPrevent, (std::array<uint8_t, 2>{0x14, 0x00}));
    EXPECT_EQ(r.ColdFlags, 0xC4);
    // A port number over 65535 leaves the earlier value in place.
    EXPECT_EQ(r.UdpPort, 40000);  // 70000 is skipped
    EXPECT_EQ(r.CpuType, 65535);
    // An empty text leaves the earlier SubErr of 5 in place.
    EXPECT_EQ(r.SubErr, 5);
    // With the port-0 lists set, only the first byte of the pair changes, from 0xC3 to 0xF3.
    EXPECT_EQ(r.ComCfg[0], (std::array<uint8_t, 2>{0xF3, 0x11}));
    EXPECT_EQ(r.ProdYear, (std::array<uint8_t, 2>{0x6C, 0x07}));  // 1900
    // Year 3001 is replaced by 1900, and the picked month, 2, is kept.
    EXPECT_EQ(r.ProdTime[0], 2);
    // Port 1 master/slave had no selection: both lists and both bytes go to 0.
    EXPECT_EQ(r.MasterSlave, (std::array<uint8_t, 2>{0, 0}));
    EXPECT_EQ(f().ComboMS[0]->currentIndex(), 0);
    EXPECT_EQ(f().ComboMS[1]->currentIndex(), 0);
    f().ComboCold->setCurrentIndex(0);
    ASSERT_FALSE(ChangeParameter(app()).has_value());
    EXPECT_EQ(app().st.SysInfo.ColdFlags, 0x80);
}

}  // namespace
}  // namespace mxa
