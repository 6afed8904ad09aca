// The parameter image against the main window: what "保存镜像" writes byte for byte, what
// "导入参数" and the command line put back, their checks and messages, and the command
// stack that "导入并下载" leaves on each link.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/app.h"
#include "core/operation_ids.h"
#include "files/command_line.h"
#include "files/image_commands.h"
#include "files/image_window.h"
#include "platform/controls.h"
#include "support/form_fixture.h"

namespace mxa {
namespace {

// Code page 936 bytes of the keys the checks below look for.
const QByteArray kSeriesKey("\xD0\xF2\xC1\xD0\xBA\xC5");                 // 序列号
const QByteArray kPdTagKey("PD_Tag\xB1\xEA\xCA\xB6");                     // PD_Tag标识
const QByteArray kLive0Key("0\xC2\xB7" "AI\xCA\xB5\xCA\xB1\xD6\xB5");     // 0路AI实时值
// Two characters whose second bytes are 0x80 and 0x7C.
const QString kTrickyTag = QStringLiteral("亐亅");

struct ImageWindow : ::testing::Test, test::FormFixture {
    App& a() { return *app; }
    Form1Controls& f() { return app->f; }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QByteArray save_to(const QString& file) {
        dialogs.files.push_back(file);
        cmdSave_Click(a());
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void write_file(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    bool import(const QString& file) {
        f().txtISOAddr->setText(file);
        return ReadTxt_Click(a()).has_value();
    }
    void fill_aq_lists() {
        for (QComboBox* box : f().ComboType2)
            add_items(box, {QStringLiteral("0-20ma电流输出"), QStringLiteral("0-5v电压输出"), QStringLiteral("0-10v电压输出"),
                            QStringLiteral("0-10.8v电压输出"), QStringLiteral("-5-5v电压输出"),
                            QStringLiteral("-10-10v电压输出"), QStringLiteral("-10.8-10.8v电压输出")});
    }
    // The window's own text boxes, not those inside its date and time pickers.
    QList<QLineEdit*> text_boxes() {
        QList<QLineEdit*> out;
        for (QLineEdit* box : f().Form1->findChildren<QLineEdit*>())
            if (!qobject_cast<QAbstractSpinBox*>(box->parent())) out << box;
        return out;
    }
    QStringList prompts() const {
        QStringList out;
        for (const auto& s : dialogs.shown) out << s.prompt;
        return out;
    }
};

// Before any read the channel buttons have no caption and the pickers show 2000-1-1 and
// 0-0-0: 131 records of "0" (2486 bytes with the group lines) and 11 bytes more for the
// production date and time.
TEST_F(ImageWindow, TheEmptyWindowSavesEveryRecordAsZero) {
    const QByteArray bytes = save_to(path("empty.txt"));
    EXPECT_EQ(bytes.size(), 2497);
    EXPECT_EQ(bytes.count("\r\n"), 150);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xC9\xE8\xB1\xB8\xD0\xF2\xC1\xD0\xBA\xC5\x80" "0|\r\n") + kSeriesKey +
                                 "\x80" "0|\r\n"));
    EXPECT_TRUE(bytes.endsWith("7\xBA\xC5" "AQ\xCD\xA8\xB5\xC0\xB9\xA4\xB3\xCC\xD0\xA3\xD7\xBC\xD6\xB5\x80" "0|\r\n~\r\n"));
    EXPECT_EQ(bytes.count("~\r\n"), 19);
    EXPECT_EQ(f().Text2->text(), QStringLiteral("信息存盘成功"));
    EXPECT_TRUE(dialogs.shown.empty());
    // An unchanged window saves the same bytes again, after asking to overwrite.
    EXPECT_EQ(save_to(path("empty.txt")), bytes);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("文件已存在，是否要覆盖？")});
}

// What "保存镜像" writes for a window of distinct values, pinned byte for byte: the keys
// and list texts are code page 936 bytes written out here, not produced by the program's
// encoder, so a record out of place, two keys or two values swapped (even of one length)
// or a changed byte of the encoding fails.
TEST_F(ImageWindow, ASavedImageHoldsExactlyThePinnedBytes) {
    fill_aq_lists();
    auto texts = [](auto& boxes, std::initializer_list<const char*> values) {
        size_t i = 0;
        for (const char* v : values) boxes[i++]->setText(QString::fromUtf8(v));
    };
    f().lblNUM->setText(QStringLiteral("SN-01"));
    f().txtSeries->setText(QStringLiteral("1234"));
    f().lblVersion->setText(QStringLiteral("V2.5"));
    f().txtModuleAddr->setText(QStringLiteral("7"));
    f().txt_HardAddr->setText(QStringLiteral("3"));
    f().txtInnerVersion->clear();  // saved as "0"
    f().txtDevID->setText(QStringLiteral("ID-9"));
    f().txtPD_Tag->setText(QStringLiteral("泵站A"));
    texts(f().txtIp, {"192", "168", "0", "20"});
    texts(f().txt_MAC, {"00", "1A", "2B", "3C", "4D", "5E"});
    const int port_lists[2][6] = {{2, 1, 1, 4, 1, 1}, {4, 0, 0, 3, 5, 0}};
    for (size_t p = 0; p < 2; ++p) {
        set_list_index(f().Combo6[p], port_lists[p][0]);
        set_list_index(f().Combo7[p], port_lists[p][1]);
        set_list_index(f().Combo8[p], port_lists[p][2]);
        set_list_index(f().Combo9[p], port_lists[p][3]);
        set_list_index(f().Combo10[p], port_lists[p][4]);
        set_list_index(f().ComboMS[p], port_lists[p][5]);
    }
    f().txtCellPressure->setText(QStringLiteral("3.6"));
    f().txtPallTime->setText(QStringLiteral("8"));
    set_list_index(f().ComboCold, 1);
    f().txtTempComp->setText(QStringLiteral("-15"));
    f().txtDIPrevent->setText(QStringLiteral("20"));
    f().datePicker->setDate(QDate(2023, 5, 7));
    f().timePicker->setTime(QTime(9, 5, 30));
    f().uPortTxt->setText(QStringLiteral("502"));
    f().txtSubErr->setText(QStringLiteral("5"));
    f().txtSubcommIntv->setText(QStringLiteral("100"));
    f().txtSubWaitTime->setText(QStringLiteral("200"));
    f().ScanCtrl->setText(QStringLiteral("1"));
    f().ScanInterval->setText(QStringLiteral("60"));
    for (size_t n = 0; n < 8; ++n) {
        const QString d = QString::number(n);
        set_list_index(f().ChnlSensor[n], static_cast<int>(n % 4));
        f().prjTxt[n]->setText("1" + d);
        f().txt_LeiCkeck[n]->setText("2" + d);
        f().ChnlDis[n]->setText(" 3" + d + " ");  // the live value is saved trimmed
        f().ChnlDis[11 + n]->setText("4" + d);
        f().ChnlDis[22 + n]->setText("5" + d);
        f().cmdChnlEnable[n]->setText(n % 2 ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
        f().txt_AIUp[n]->setText("6" + d);
        f().txt_AIDown[n]->setText("-7" + d);
        set_list_index(f().ComboType2[n], n < 7 ? static_cast<int>(n) : -1);  // none chosen: "0"
        f().txt_AQjust[n]->setText("8" + d);
    }

    QByteArray want;
    auto line = [&](const QByteArray& key, const QByteArray& value) { want += key + '\x80' + value + "|\r\n"; };
    auto group_end = [&] { want += "~\r\n"; };
    line("\xC9\xE8\xB1\xB8\xD0\xF2\xC1\xD0\xBA\xC5", "SN-01");             // 设备序列号
    line("\xD0\xF2\xC1\xD0\xBA\xC5", "1234");                              // 序列号
    line("\xB0\xE6\xB1\xBE\xBA\xC5", "V2.5");                              // 版本号
    line("\xC4\xA3\xBF\xE9\xB5\xD8\xD6\xB7", "7");                         // 模块地址
    line("\xD3\xB2\xB5\xD8\xD6\xB7", "3");                                 // 硬地址
    line("\xC4\xDA\xB2\xBF\xB0\xE6\xB1\xBE\xBA\xC5", "0");                 // 内部版本号
    line("DeviceID\xBA\xC5", "ID-9");                                      // DeviceID号
    line("PD_Tag\xB1\xEA\xCA\xB6", "\xB1\xC3\xD5\xBE" "A");                // PD_Tag标识, 泵站A
    group_end();
    const char* ip[] = {"192", "168", "0", "20"};
    for (int n = 0; n < 4; ++n) line(QByteArray::number(n) + "\xB6\xCEIP\xB5\xD8\xD6\xB7", ip[n]);  // n段IP地址
    group_end();
    const char* mac[] = {"00", "1A", "2B", "3C", "4D", "5E"};
    for (int n = 0; n < 6; ++n) line(QByteArray::number(n) + "\xB6\xCEMAC\xB5\xD8\xD6\xB7", mac[n]);  // n段MAC地址
    group_end();
    const char* port_keys[] = {
        "\xBA\xC5\xB4\xAE\xBF\xDA\xBC\xEC\xD1\xE9\xCE\xBB",          // 号串口检验位
        "\xBA\xC5\xB4\xAE\xBF\xDA\xCA\xFD\xBE\xDD\xCE\xBB",          // 号串口数据位
        "\xBA\xC5\xB4\xAE\xBF\xDA\xCD\xA3\xD6\xB9\xCE\xBB",          // 号串口停止位
        "\xBA\xC5\xB4\xAE\xBF\xDA\xB2\xA8\xCC\xD8\xC2\xCA",          // 号串口波特率
        "\xBA\xC5\xB4\xAE\xBF\xDA\xCD\xA8\xD1\xB6\xD0\xAD\xD2\xE9",  // 号串口通讯协议
        "\xBA\xC5\xB4\xAE\xBF\xDA\xD6\xF7\xB4\xD3\xC4\xA3\xCA\xBD",  // 号串口主从模式
    };
    const char* port_values[2][6] = {
        {"\xC5\xBC\xD0\xA3\xD1\xE9", "7\xCE\xBB", "2\xCE\xBB", "19200bps", "ModbusRTU", "\xD6\xF7"},  // 偶校验 7位 2位 .. 主
        {"Mark\xD0\xA3\xD1\xE9", "8\xCE\xBB", "1\xCE\xBB", "9600bps", "S7-200", "\xB4\xD3"},           // Mark校验 8位 1位 .. 从
    };
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < 6; ++k) line(QByteArray::number(p) + port_keys[k], port_values[p][k]);
        group_end();
    }
    line("\xB5\xE7\xB3\xD8\xB5\xE7\xD1\xB9", "3.6");                       // 电池电压
    line("STB\xBF\xED\xB6\xC8", "8");                                      // STB宽度
    line("\xCE\xC2\xB6\xC8\xB2\xB9\xB3\xA5", "YES");                       // 温度补偿
    line("\xC0\xE4\xD0\xA3\xD7\xBC", "-15");                               // 冷校准
    line("DI\xB7\xC0\xB6\xB6\xCA\xB1\xBC\xE4", "20");                      // DI防抖时间
    group_end();
    line("\xC9\xFA\xB2\xFA\xCA\xB1\xBC\xE4 \xC4\xEA\xD4\xC2\xC8\xD5", "2023-5-7");  // 生产时间 年月日
    line("\xC9\xFA\xB2\xFA\xCA\xB1\xBC\xE4 \xCA\xB1\xB7\xD6\xC3\xEB", "9-5-30");    // 生产时间 时分秒
    group_end();
    line("UDP\xB6\xCB\xBF\xDA", "502");                                                        // UDP端口
    line("\xB4\xD3\xC9\xE8\xB1\xB8\xD7\xEE\xB4\xF3\xB4\xED\xCE\xF3\xB4\xCE\xCA\xFD", "5");     // 从设备最大错误次数
    line("\xB4\xD3\xC9\xE8\xB1\xB8\xCD\xA8\xD1\xB6\xCA\xB1\xBC\xE4\xBC\xE4\xB8\xF4", "100");   // 从设备通讯时间间隔
    line("\xB4\xD3\xC9\xE8\xB1\xB8\xD7\xEE\xB4\xF3\xB5\xC8\xB4\xFD\xCA\xB1\xBC\xE4", "200");   // 从设备最大等待时间
    line("\xB4\xD3\xC9\xE8\xB1\xB8\xD7\xD4\xBB\xD6\xB8\xB4\xC9\xA8\xC3\xE8\xBF\xD8\xD6\xC6\xD7\xD6", "1");  // 从设备自恢复扫描控制字
    line("\xB4\xD3\xC9\xE8\xB1\xB8\xD7\xD4\xBB\xD6\xB8\xB4\xC9\xA8\xC3\xE8\xCA\xB1\xBC\xE4\xBC\xE4\xB8\xF4", "60");  // 从设备自恢复扫描时间间隔
    group_end();
    // The eleven channel groups: key n + suffix, value of channel n.
    const char* sensors[] = {"0-20mA", "4-20mA", "-5-5v", "-10-10v"};
    const char* aq_types[] = {
        "0-20ma\xB5\xE7\xC1\xF7\xCA\xE4\xB3\xF6",       "0-5v\xB5\xE7\xD1\xB9\xCA\xE4\xB3\xF6",  // 0-20ma电流输出 0-5v电压输出
        "0-10v\xB5\xE7\xD1\xB9\xCA\xE4\xB3\xF6",        "0-10.8v\xB5\xE7\xD1\xB9\xCA\xE4\xB3\xF6",
        "-5-5v\xB5\xE7\xD1\xB9\xCA\xE4\xB3\xF6",        "-10-10v\xB5\xE7\xD1\xB9\xCA\xE4\xB3\xF6",
        "-10.8-10.8v\xB5\xE7\xD1\xB9\xCA\xE4\xB3\xF6",  "0",
    };
    const struct {
        const char* suffix;
        std::function<QByteArray(int)> value;
    } channel_groups[] = {
        {"\xC2\xB7" "AI\xCD\xA8\xB5\xC0\xC0\xE0\xD0\xCD", [&](int n) { return QByteArray(sensors[n % 4]); }},  // 路AI通道类型
        {"\xC2\xB7" "AI\xB9\xA4\xB3\xCC\xD0\xA3\xD7\xBC\xD6\xB5", [](int n) { return "1" + QByteArray::number(n); }},  // 路AI工程校准值
        {"\xC2\xB7" "AI\xC4\xDA\xB2\xBF\xD0\xA3\xD7\xBC\xD6\xB5", [](int n) { return "2" + QByteArray::number(n); }},  // 路AI内部校准值
        {"\xC2\xB7" "AI\xCA\xB5\xCA\xB1\xD6\xB5", [](int n) { return "3" + QByteArray::number(n); }},                  // 路AI实时值
        {"\xC2\xB7" "AI\xCD\xA8\xB5\xC0\xC1\xE3\xB5\xE3", [](int n) { return "4" + QByteArray::number(n); }},          // 路AI通道零点
        {"\xC2\xB7" "AI\xCD\xA8\xB5\xC0\xC2\xFA\xB6\xC8", [](int n) { return "5" + QByteArray::number(n); }},          // 路AI通道满度
        {"\xC2\xB7" "AI\xCD\xA8\xB5\xC0\xCA\xC7\xB7\xF1\xD3\xD0\xD0\xA7",  // 路AI通道是否有效
         [](int n) { return QByteArray(n % 2 ? "Disabled" : "Enabled"); }},
        {"\xC2\xB7" "AI\xC9\xCF\xCF\xDE\xB1\xA8\xBE\xAF\xD6\xB5", [](int n) { return "6" + QByteArray::number(n); }},  // 路AI上限报警值
        {"\xC2\xB7" "AI\xCF\xC2\xCF\xDE\xB1\xA8\xBE\xAF\xD6\xB5", [](int n) { return "-7" + QByteArray::number(n); }},  // 路AI下限报警值
        {"\xBA\xC5" "AQ\xCD\xA8\xB5\xC0\xC0\xE0\xD0\xCD", [&](int n) { return QByteArray(aq_types[n]); }},  // 号AQ通道类型
        {"\xBA\xC5" "AQ\xCD\xA8\xB5\xC0\xB9\xA4\xB3\xCC\xD0\xA3\xD7\xBC\xD6\xB5",  // 号AQ通道工程校准值
         [](int n) { return "8" + QByteArray::number(n); }},
    };
    for (const auto& g : channel_groups) {
        for (int n = 0; n < 8; ++n) line(QByteArray::number(n) + g.suffix, g.value(n));
        group_end();
    }

    const QByteArray got = save_to(path("pinned.txt"));
    // Line by line first, so a failure names the record.
    auto lines = [](const QByteArray& b) {
        std::vector<std::string> out;
        for (const QByteArray& l : b.split('\n')) out.push_back(l.toStdString());
        return out;
    };
    const auto got_lines = lines(got), want_lines = lines(want);
    ASSERT_EQ(got_lines.size(), want_lines.size());
    for (size_t i = 0; i < want_lines.size(); ++i) EXPECT_EQ(got_lines[i], want_lines[i]) << "line " << i + 1;
    EXPECT_EQ(got, want);
    // 131 records in 19 groups, however the lines above were built.
    EXPECT_EQ(got.count("|\r\n"), 131);
    EXPECT_EQ(got.count("~\r\n"), 19);
}

TEST_F(ImageWindow, ValuesAreWrittenUnchangedAndComeBackTrimmed) {
    f().txtSeries->setText(QStringLiteral(" 1234 "));
    f().txtPD_Tag->setText(kTrickyTag);
    set_list_index(f().Combo9[1], 3);
    f().ChnlDis[0]->setText(QStringLiteral("  12.5 "));
    f().datePicker->setDate(QDate(2023, 5, 7));
    f().timePicker->setTime(QTime(9, 5, 30));
    for (QPushButton* b : f().cmdChnlEnable) b->setText(QStringLiteral("Enabled"));
    f().cmdChnlEnable[3]->setText(QStringLiteral("Disabled"));
    const QByteArray bytes = save_to(path("filled.txt"));
    // The empty window's 2497 bytes, plus 5 (series), 3 (PD_Tag), 6 (baud), 3 (live
    // value), 7 x 6 ("Enabled"), 7 ("Disabled") and 1 (the time's two-digit second).
    EXPECT_EQ(bytes.size(), 2564);
    EXPECT_TRUE(bytes.contains("\r\n" + kSeriesKey + "\x80 1234 |\r\n"));
    EXPECT_TRUE(bytes.contains(kPdTagKey + "\x80\x81\x80\x81\x7C|\r\n"));
    EXPECT_TRUE(bytes.contains(kLive0Key + "\x80" "12.5|\r\n"));
    EXPECT_TRUE(bytes.contains("\x80" "2023-5-7|\r\n"));
    EXPECT_TRUE(bytes.contains("\x80" "9-5-30|\r\n"));
    EXPECT_TRUE(bytes.contains("1\xBA\xC5\xB4\xAE\xBF\xDA\xB2\xA8\xCC\xD8\xC2\xCA\x80" "9600bps|"));  // 1号串口波特率

    f().txtSeries->clear();
    f().txtPD_Tag->clear();
    set_list_index(f().Combo9[1], -1);
    f().ChnlDis[0]->clear();
    a().st.SysInfo.ChnlEnable[3] = 1;
    f().cmdChnlEnable[3]->setText(QStringLiteral("Enabled"));
    ASSERT_TRUE(import(path("filled.txt")));
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("1234"));
    EXPECT_EQ(f().txtPD_Tag->text(), kTrickyTag);
    EXPECT_EQ(f().Combo9[1]->currentIndex(), 3);
    EXPECT_EQ(f().txt_RSDataTime[1]->text(), QStringLiteral("4"));  // the baud list's own handler ran
    EXPECT_EQ(f().ChnlDis[0]->text(), QStringLiteral("12.5"));
    EXPECT_EQ(f().datePicker->date(), QDate(2023, 5, 7));
    EXPECT_EQ(f().timePicker->time(), QTime(9, 5, 30));
    EXPECT_EQ(f().cmdChnlEnable[3]->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(a().st.SysInfo.ChnlEnable[3], 0);
    EXPECT_EQ(a().st.SysInfo.ChnlEnable[2], 1);
    EXPECT_EQ(back_color(f().cmdChnlEnable[2]), kColorOn);
    EXPECT_TRUE(f().ophandornot[0]->isChecked());  // the import switches to manual MAC
    EXPECT_TRUE(f().txt_MAC[0]->isEnabled());
    EXPECT_TRUE(dialogs.shown.empty());
}

// Every record of a save comes back through the import: distinct values in every
// control, saved, overwritten, imported, and the window's image is the same again.
TEST_F(ImageWindow, EveryRecordRoundTrips) {
    fill_aq_lists();
    int n = 0;
    for (const auto& [key, value] : image_records(a())) {
        (void)value;
        if (key == QStringLiteral("换行符")) continue;
        ++n;
    }
    ASSERT_EQ(n, 131);
    // Text boxes get their record's number; lists the last entry but one (or the last).
    int k = 0;
    // The Zigbee address boxes hold two hexadecimal digits (a third moves the focus on).
    auto zigbee_address = [&](QLineEdit* box) {
        return std::find(f().txt_AC.begin(), f().txt_AC.end(), box) != f().txt_AC.end() ||
               std::find(f().txt_EXPAN.begin(), f().txt_EXPAN.end(), box) != f().txt_EXPAN.end();
    };
    for (QLineEdit* box : text_boxes())
        if (++k, !zigbee_address(box)) box->setText(QStringLiteral("v%1").arg(k));
    for (size_t i = 0; i < 8; ++i) {
        f().txt_AC[i]->setText(QString::number(i));
        f().txt_EXPAN[i]->setText(QStringLiteral("A%1").arg(i));
    }
    for (QComboBox* list : f().Form1->findChildren<QComboBox*>())
        if (list->count() > 0) list->setCurrentIndex(list->count() > 1 ? list->count() - 2 : 0);
    f().lblVersion->setText(QStringLiteral("V2.5"));
    for (size_t i = 0; i < 8; ++i)
        f().cmdChnlEnable[i]->setText(i % 2 ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
    f().datePicker->setDate(QDate(2021, 12, 31));
    f().timePicker->setTime(QTime(23, 59, 1));
    const auto before = image_records(a());
    save_to(path("all.qmz"));

    for (QLineEdit* box : text_boxes()) box->clear();
    for (QComboBox* list : f().Form1->findChildren<QComboBox*>()) list->setCurrentIndex(-1);
    f().lblVersion->clear();
    for (QPushButton* b : f().cmdChnlEnable) b->setText(QString());
    f().datePicker->setDate(QDate(2000, 1, 1));
    f().timePicker->setTime(QTime(0, 0, 0));
    ASSERT_TRUE(import(path("all.qmz")));
    const auto after = image_records(a());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        // "设备序列号" is decoded into the series and the date, whose own records follow.
        EXPECT_EQ(after[i].second, before[i].second) << before[i].first.toStdString();
    }
    EXPECT_TRUE(log_text().isEmpty()) << log_text().toStdString();
}

TEST_F(ImageWindow, RecordsAreAppliedOneByOne) {
    const QString sep(QChar(0x20AC));
    auto rec = [&](const char* key, const char* value) { return QString::fromUtf8(key) + sep + QString::fromUtf8(value) + "|"; };
    const QString text = rec("1号AQ通道类型", "0-5v电压输出")  // the AQ lists are still empty
                         + sep + "lost|"                      // empty key
                         + rec("模块地址", "7") + rec("0路AI通道类型", "-10-10v") + rec("1路AI通道类型", "PT100") +
                         rec("2路AI通道是否有效", "disabled") + rec("3路AI通道是否有效", "") + rec("pd_tag标识", "no") +
                         rec("员工编号", "E-17") + rec("生产时间 年月日", "2023-2-30") + rec("0号串口波特率", "1M bps") +
                         rec("设备序列号", "87202305071234") + rec("序列号", "99") + rec("模块地址", "8") + "\r\n~\r\n";
    set_list_index(f().ChnlSensor[1], 2);
    f().datePicker->setDate(QDate(2001, 2, 3));
    AnalysisParam(a(), text);
    EXPECT_EQ(f().ComboType2[1]->currentIndex(), -1);
    EXPECT_EQ(f().txtModuleAddr->text(), QStringLiteral("8"));  // the later record wins
    EXPECT_EQ(f().ChnlSensor[0]->currentIndex(), 3);
    EXPECT_EQ(f().ChnlSensor[1]->currentIndex(), 0);             // a code the list cannot show
    EXPECT_EQ(f().cmdChnlEnable[2]->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(f().cmdChnlEnable[3]->text(), QStringLiteral("Enabled"));
    EXPECT_TRUE(f().txtPD_Tag->text().isEmpty());
    EXPECT_EQ(a().st.EmployeeNo, QStringLiteral("E-17"));
    EXPECT_EQ(f().Combo9[0]->currentIndex(), 9);
    EXPECT_EQ(f().txt_RSDataTime[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(f().txtSeries->text(), QStringLiteral("99"));  // after the serial number's own decoding
    EXPECT_EQ(f().datePicker->date(), QDate(2023, 5, 7));     // from the serial number, not from 2023-2-30
    const QString log = log_text();
    EXPECT_EQ(log.count(QStringLiteral("ApplyImageItem(Form1)")), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("AnalysisParam(Form1)")), 1) << log.toStdString();
    EXPECT_FALSE(f().ophandornot[0]->isChecked());  // only the button switches the MAC mode
}

TEST_F(ImageWindow, ImportChecksThePathFirst) {
    write_file(path("a.txt"), "x");
    f().ophandornot[1]->setChecked(true);
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {QStringLiteral("   "), "镜像文件不能为空"},
        {path("missing.txt"), "该镜像文件不存在"},
        {path("*.txt"), "该镜像文件不存在"},  // no wildcard is expanded
        {dir.path(), "该镜像文件不存在"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        EXPECT_FALSE(import(c.path));
        EXPECT_EQ(prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
        EXPECT_TRUE(f().ophandornot[1]->isChecked());
    }
}

TEST_F(ImageWindow, SaveDialogNameAndOverwrite) {
    f().lblNUM->setText(QStringLiteral("87202305071234"));
    save_to(dir.filePath(QStringLiteral("87202305071234")));
    ASSERT_EQ(dialogs.file_dialogs.size(), 1u);
    EXPECT_EQ(dialogs.file_dialogs[0].directory, QStringLiteral("87202305071234"));
    EXPECT_EQ(dialogs.file_dialogs[0].filter, QStringLiteral("镜像文件txt (*.txt)"));
    EXPECT_EQ(dialogs.file_dialogs[0].default_suffix, QStringLiteral("qmz"));
    EXPECT_TRUE(QFile::exists(path("87202305071234.qmz")));
    EXPECT_FALSE(QFile::exists(path("87202305071234")));

    write_file(path("old.txt"), "old");
    dialogs.answers.push_back(MsgResult::No);
    EXPECT_EQ(save_to(path("old.txt")), QByteArray("old"));
    EXPECT_EQ(dialogs.shown.back().buttons, MsgButtons::YesNo);

    // Cancel writes nothing and leaves the trap's line.
    f().Text2->clear();
    cmdSave_Click(a());
    EXPECT_TRUE(f().Text2->text().isEmpty());
    EXPECT_TRUE(log_text().contains(QStringLiteral("cmdSave_Click(Form1)")));
}

TEST_F(ImageWindow, ASaveThatCannotBeReadBackOrWrittenKeepsTheOldFile) {
    write_file(path("old.txt"), "old");
    const QString cases[] = {QStringLiteral("a|b"), QStringLiteral("a€b"), QStringLiteral("a😀b")};
    for (const QString& tag : cases) {
        dialogs.shown.clear();
        f().txtPD_Tag->setText(tag);
        EXPECT_EQ(save_to(path("old.txt")), QByteArray("old"));
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_TRUE(dialogs.shown[1].prompt.contains(QStringLiteral("PD_Tag标识"))) << dialogs.shown[1].prompt.toStdString();
    }
    f().txtPD_Tag->clear();
    dialogs.shown.clear();
    f().Text2->clear();
    save_to(path("no/such/folder/x.txt"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].prompt.startsWith(QStringLiteral("镜像文件保存失败")));
    EXPECT_TRUE(f().Text2->text().isEmpty());
    EXPECT_TRUE(log_text().contains(QStringLiteral("cmdSave_Click(Form1)")));
}

TEST_F(ImageWindow, BrowsePutsThePathIntoThePathBox) {
    f().txtISOAddr->setText(QStringLiteral("keep"));
    cmdRead_Click(a());  // cancelled
    EXPECT_EQ(f().txtISOAddr->text(), QStringLiteral("keep"));
    dialogs.files.push_back(path("x.txt"));
    cmdRead_Click(a());
    EXPECT_EQ(f().txtISOAddr->text(), path("x.txt"));
    EXPECT_EQ(dialogs.file_dialogs.back().filter, QStringLiteral("镜像文件txt (*.txt)"));
}

// The stack that import and download leaves, from entry 0 up, on each link.
TEST_F(ImageWindow, DownloadStackOnBothLinks) {
    fill_aq_lists();
    save_to(path("zeros.txt"));  // an image of "0" records fills every box validly
    f().txtISOAddr->setText(path("zeros.txt"));
    f().OpAqSingle->setEnabled(true);  // as a connection start leaves them
    f().OpAqUnion->setEnabled(true);
    auto stack = [&] {
        return std::vector<int16_t>(a().st.CmdQueue.begin(), a().st.CmdQueue.begin() + a().st.CmdTop + 1);
    };
    // With no sensor option and no AQ option chosen their writes are absent.
    f().optComm[0]->setChecked(true);
    ReadTxtAndDown_Click(a());
    EXPECT_EQ(stack(), (std::vector<int16_t>{8, 7, 6, 4, 15, 17, 51, 36, 10, 61}));

    f().opUnion->setChecked(true);
    f().OpAqUnion->setChecked(true);
    struct Case {
        int link;
        std::vector<int16_t> stack;
    };
    const Case cases[] = {
        {0, {8, 7, 6, 4, 15, 17, 38, 51, 5, 36, 5, 38, 10, 61}},
        {1, {100, 7, 6, 101, 4, 102, 101, 29, 51, 5, 26, 5, 29, 10, 180}},
    };
    for (const Case& c : cases) {
        f().optComm[c.link]->setChecked(true);
        a().st.CmdTop = 0;
        ReadTxtAndDown_Click(a());
        EXPECT_EQ(stack(), c.stack) << "link " << c.link;
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

TEST_F(ImageWindow, NothingIsQueuedWhenTheImportFails) {
    f().optComm[0]->setChecked(true);
    a().st.CmdTop = 0;
    for (const QString& p : {QString(), path("missing.txt")}) {
        f().txtISOAddr->setText(p);
        ReadTxtAndDown_Click(a());
        EXPECT_EQ(a().st.CmdTop, 0);
    }
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("镜像文件不能为空"), QStringLiteral("该镜像文件不存在")}));
}

// "导入并下载" queues nothing when the parameter copy refuses a field (its own box says
// which) or when the file applies no record at all (a box says the import failed); the
// boxes stay open a while with the event loop running, as real ones do.
TEST_F(ImageWindow, DownloadQueuesNothingAfterARefusedCopyOrAFileWithoutRecords) {
    fill_aq_lists();
    f().opUnion->setChecked(true);
    f().OpAqUnion->setChecked(true);
    f().OpAqSingle->setEnabled(true);
    f().OpAqUnion->setEnabled(true);
    f().txtIp[0]->setText(QStringLiteral("300"));  // no byte: the copy refuses it
    save_to(path("bad_ip.txt"));
    const QString utf16 = QStringLiteral("序列号€1234|\r\n模块地址€7|\r\n~\r\n");
    write_file(path("utf16.txt"), QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()),
                                                                         utf16.size() * 2));
    write_file(path("empty.txt"), QByteArray());
    write_file(path("ini.txt"), "[device]\r\nModuleAddr=7\r\nSeries=1234|\r\n");
    write_file(path("unknown.txt"), "\xC4\xA3\xBF\xE9\x80" "7|\r\n");  // 模块 alone is no key
    const QString failed = QStringLiteral("导入参数失败：镜像文件中没有可用的参数记录，未下载");
    const struct {
        const char* file;
        QString prompt;
    } cases[] = {
        {"bad_ip.txt", QStringLiteral("IP地址数据错误，不能写入！请核查后再操作")},
        {"empty.txt", failed},
        {"ini.txt", failed},
        {"utf16.txt", failed},
        {"unknown.txt", failed},
    };
    dialogs.hold_ms = 100;
    for (const int link : {0, 1}) {
        f().optComm[link]->setChecked(true);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (link ? ", network" : ", serial"));
            a().st.CmdQueue[0] = link ? nop::OpPoll : sop::OpPoll;
            a().st.CmdTop = 0;
            dialogs.shown.clear();
            f().txtISOAddr->setText(path(c.file));
            ReadTxtAndDown_Click(a());
            EXPECT_EQ(a().st.CmdTop, 0);
            EXPECT_EQ(prompts(), QStringList{c.prompt});
            EXPECT_EQ(dialogs.shown.back().buttons, MsgButtons::Ok);
        }
    }
    // The import alone keeps quiet about a file without records.
    dialogs.shown.clear();
    EXPECT_TRUE(import(path("empty.txt")));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(CommandLine, RawArgumentBytesJoinedByBlanks) {
    CodePage cp;
    const char* argv[] = {"mxa4500-setup", "\xD0\xF2\xC1\xD0\xBA\xC5\x80" "1234|",
                          "\xC4\xA3\xBF\xE9\xB5\xD8\xD6\xB7\x80" "7|", nullptr};
    EXPECT_EQ(command_line_text(cp, 3, argv), QStringLiteral("序列号€1234| 模块地址€7|"));
    EXPECT_EQ(command_line_text(cp, 1, argv), QString());
}

TEST(CommandLine, RecordsApplyAtStartUpOnceTheListsAreFilled) {
    test::FormFixture fx({}, QStringLiteral(" 序列号€1234|0号串口波特率€9600bps|0号AQ通道类型€电流输出|"));
    auto& f = fx.app->f;
    EXPECT_EQ(f.txtSeries->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.Combo9[0]->currentIndex(), 3);
    EXPECT_EQ(f.ComboType2[0]->currentIndex(), -1);  // filled when a connection starts
    EXPECT_EQ(fx.log_text().count(QStringLiteral("ApplyImageItem(Form1)")), 1);

    test::FormFixture plain({}, QStringLiteral("序列号€1234"));
    EXPECT_TRUE(plain.app->f.txtSeries->text().isEmpty());
}

}  // namespace
}  // namespace mxa
