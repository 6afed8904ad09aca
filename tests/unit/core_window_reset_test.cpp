// The control table of the main window, the window reset in its four forms and the
// connection stop on both links.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/connection.h"
#include "core/window_reset.h"
#include "platform/controls.h"
#include "support/form_fixture.h"
#include "support/pty.h"

namespace mxa {
namespace {

// ---------------------------------------------------------------------------------------
// The control table: every entry exists, is a control of Form1 and carries its name.

struct TableCheck {
    // The fixture whose window is searched, so each name can be checked against every child of the
    // form.
    test::FormFixture& fx;
    // Compared at the end with the number of pointer-sized members of Form1Controls. A null gap
    // counts the same as a checked control.
    size_t entries = 0;  // table entries looked at, gaps included

    // Checks one table entry. It must be non-null, and its object name and accessible description
    // must both equal the name. The window must hold exactly one child widget with that name. The
    // count goes up before the null check, so a failed ASSERT, which returns from one, still
    // counts the entry.
    void one(QWidget* w, const QString& name) {
        ++entries;
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->objectName(), name);
        EXPECT_EQ(w->accessibleDescription(), name);
        // Found from the window by its name, and by no other control.
        EXPECT_EQ(fx.form->findChildren<QWidget*>(name).size(), 1) << name.toStdString();
    }
    // Checks each slot of a control array under the name "<array>_<index>". The indices in `gaps`
    // must be null and skip the name checks. All other slots go through one().
    template <class W, size_t N>
    void array(const std::array<W*, N>& a, const char* name, std::set<size_t> gaps = {}) {
        for (size_t i = 0; i < N; ++i) {
            // For example, array name ChnlDis and i = 18 give "ChnlDis_18", the same name the
            // reset table below looks up.
            const QString element = QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
            // A gap slot is still one pointer member, so it is counted to keep the total equal to
            // the size-based count.
            if (gaps.count(i)) {
                ++entries;
                EXPECT_EQ(a[i], nullptr) << element.toStdString();
            } else {
                one(a[i], element);
            }
        }
    }
};

// Walks the whole Form1Controls table. Each member is checked either by ONE or by ARR, and the
// running count is then matched against the struct's size.
TEST(ControlTable, EveryControlExistsAndCarriesItsName) {
    test::FormFixture fx;
    Form1Controls& f = fx.app->f;
    TableCheck t{fx};
    // The table's Form1 pointer must be the fixture's window itself. It is counted by hand because
    // it bypasses one().
    ASSERT_EQ(f.Form1, fx.form.get());
    ++t.entries;
    EXPECT_EQ(f.Form1->objectName(), QStringLiteral("Form1"));
// `#m` turns the member name into the expected object name, so ONE(cmdStop) expects a control
// named "cmdStop".
#define ONE(m) t.one(f.m, QStringLiteral(#m))
// `##__VA_ARGS__` drops the comma when no gap set is given, so ARR(optComm) and ARR(ChnlDis, {…})
// both expand to a valid call.
#define ARR(m, ...) t.array(f.m, #m, ##__VA_ARGS__)
    ARR(optComm);
    ONE(ComPort); ONE(cmbDevice); ONE(StartRun); ONE(cmdStop); ONE(cmdPause); ONE(cmdGetSys); ONE(cmdSetPara);
    ONE(cmdESC); ONE(Command2);
    ONE(Text2); ONE(Text3); ONE(Text4); ONE(ProgressBar); ONE(lb_ProgProc); ONE(NowDis);
    ONE(lblNUM); ONE(txtSeries); ONE(txtDeviceType); ONE(lblVersion); ONE(txtInnerVersion); ONE(lb_BookNo);
    ONE(txtModuleAddr); ONE(txt_HardAddr); ONE(txtCellPressure); ONE(txtDevID); ONE(txtPD_Tag); ARR(txtIp);
    ONE(uPortTxt); ONE(cpuTxt); ONE(datePicker); ONE(timePicker); ONE(txtDIPrevent); ONE(txtTempComp);
    ONE(ComboCold); ONE(txtPallTime); ONE(ComboADRate); ONE(ComboADRate1); ONE(txtSubErr); ONE(txtSubcommIntv);
    ONE(txtSubWaitTime); ONE(ScanCtrl); ONE(ScanInterval);
    ARR(shpFlash); ONE(bt_Ctrl); ONE(bt_SM); ONE(bt_Resend); ONE(bt_Rongyu);
    ARR(Combo6); ARR(Combo7); ARR(Combo8); ARR(Combo9); ARR(Combo10); ARR(ComboMS); ARR(txt_RSDataTime);
    ONE(Text_ErrorTimeComm2); ONE(Text_InterTimeComm2); ONE(Text_WaitTimeComm2);
    ONE(Frame12); ARR(txt_MAC); ARR(ophandornot); ONE(bt_MAC); ARR(txtGate); ARR(txtSubNet); ONE(bt_NetGate);
    ONE(clkDate); ONE(clkTime); ONE(Combo_WeekDay); ONE(cmdReclock); ONE(cmdWrclock); ONE(cmdNowclock);
    // ChnlDis slots 8, 9, 10, 19, 20 and 21 must stay null. Slots 18 and 29, both probed in the
    // reset table, sit on either side of the second run of gaps.
    ONE(Frame2); ARR(ChnlDis, {8, 9, 10, 19, 20, 21}); ARR(prjTxt); ARR(txt_LeiCkeck); ARR(ChnlSensor);
    ARR(cmdChnlEnable); ARR(txt_AIUp); ARR(txt_AIDown); ONE(Text_Average); ONE(opSingle); ONE(opUnion);
    ONE(Command3); ONE(cmdWriteprj); ONE(Cmd_LeiCheck); ONE(Cmd_Wtite_Temprature); ONE(cmd_ReadAIWarning);
    ONE(cmd_WriteAIWarning); ONE(cmdSetZero); ONE(cmdSetFull); ONE(cmdZFSave); ONE(cmdZFCancel); ONE(cmdLeft);
    ONE(cmdRight); ONE(cmdEnter);
    ARR(ComboType2); ONE(OpAqSingle); ONE(OpAqUnion); ONE(bt_ReadAQType); ONE(bt_WriteAQType); ARR(txtAQ_Set);
    ARR(txtAQ); ONE(cmdSetAO); ONE(Cmd_AQ_Unit); ARR(txt_AQjust); ONE(bt_AQAdjust);
    ONE(Frame18); ARR(shpDI); ARR(cmdDO); ARR(sapAI); ARR(ram_sap); ONE(cmdFreshAI); ONE(bt_CheckRAM);
    ONE(cmdCheckLight); ONE(cmdStopCheck); ARR(LightState);
    ONE(Frame15); ONE(Label30); ONE(bt_RunStop); ONE(cmdClearCode); ONE(btSlaveShow); ONE(Command_Store);
    ONE(Command_Resume); ONE(Cmd_SetDefault);
    ONE(Frame13); ARR(Check_SysParam); ONE(Cmd_ResumeParam);
    ONE(Combo_zlogic); ONE(Combo_Nettype); ONE(Text_DNO); ARR(Check1); ONE(Zigbee_Enable); ARR(txt_AC);
    ARR(txt_EXPAN); ONE(Text_ChainAddr); ONE(Cmd_ReadzParam); ONE(Cmd_WritezParam); ONE(Cmd_TestZigbee);
    ONE(Cmd_Advance);
    ONE(cmdSave); ONE(cmdRead); ONE(txtISOAddr); ONE(ReadTxt); ONE(ReadTxtAndDown); ONE(txt_UpdataAddr);
    ONE(bt_FindUpdataFile); ONE(bt_Updata); ONE(Command1); ONE(cmd_TransParam); ONE(UploadPara);
#undef ONE
#undef ARR
    // The table holds nothing but control pointers: a member added without a check here
    // makes the counts differ.
    EXPECT_EQ(t.entries, sizeof(Form1Controls) / sizeof(void*));
}

// ---------------------------------------------------------------------------------------
// ResetDeviceView, form by form. Each probe puts a control into the state a connected
// device leaves, runs one form of the reset and reads the control back.

enum class Kind { Text, Index, Enabled, Color, Bold, Date, Time, Checked, Shown };

// One row of the reset table: the control, the property read, the state written first, and the
// state expected after each form. The `after` entries line up with kForms by position.
struct Probe {
    // Looked up with findChild, so array elements use the "name_index" form from the control
    // table.
    const char* control;  // object name
    // Picks how put() writes `before` and how get() reads the result back as a token.
    Kind kind;
    const char* before;   // the state the device left
    // After Stop, Select, DeviceLost, LastDeviceLost; "=" keeps `before`. Colours by
    // name: "white", "face" (button face), "bar" (scroll-bar colour), or "#rrggbb".
    std::array<const char*, 4> after;
};

// The position k indexes kForms, kFormNames and Probe::after together, so all three must keep the
// same order.
constexpr ResetForm kForms[] = {ResetForm::Stop, ResetForm::Select, ResetForm::DeviceLost,
                                ResetForm::LastDeviceLost};
const char* const kFormNames[] = {"Stop", "Select", "DeviceLost", "LastDeviceLost"};

// clang-format off
const Probe kProbes[] = {
    // Counters and the texts every form empties.
    {"Text4",            Kind::Text,    "17",         {"0", "0", "0", "0"}},
    {"Text3",            Kind::Text,    " 3",         {"0", "0", "0", "0"}},
    {"lblNUM",           Kind::Text,    "87202305090123", {"", "", "", ""}},
    {"lblVersion",       Kind::Text,    "1.2",        {"", "", "", ""}},
    {"txtTempComp",      Kind::Text,    "-15",        {"", "", "", ""}},
    {"txtPallTime",      Kind::Text,    "4",          {"", "", "", ""}},
    {"txt_AQjust_7",     Kind::Text,    "12",         {"", "", "", ""}},
    {"prjTxt_0",         Kind::Text,    "-3",         {"", "", "", ""}},
    {"ComboType2_3",     Kind::Index,   "1",          {"-1", "-1", "-1", "-1"}},
    {"ChnlDis_0",        Kind::Text,    "2990",       {"", "", "", ""}},
    {"ChnlDis_18",       Kind::Text,    "100",        {"", "", "", ""}},
    {"ChnlDis_29",       Kind::Text,    "60000",      {"", "", "", ""}},
    {"txtAQ_Set_5",      Kind::Text,    "3.5",        {"10", "10", "10", "10"}},
    {"ram_sap_7",        Kind::Color,   "#ff0000",    {"white", "white", "white", "white"}},
    {"sapAI_0",          Kind::Color,   "#ff0000",    {"white", "white", "white", "white"}},
    // Device settings that the loss of the last device leaves on screen.
    {"Combo10_1",        Kind::Index,   "1",          {"-1", "-1", "-1", "="}},
    {"ComboMS_0",        Kind::Index,   "1",          {"-1", "-1", "-1", "="}},
    {"ComboADRate1",     Kind::Index,   "1",          {"-1", "-1", "-1", "="}},
    {"ChnlSensor_4",     Kind::Index,   "1",          {"-1", "-1", "-1", "="}},
    {"txtAQ_2",          Kind::Text,    "5.5",        {"", "", "", "="}},
    {"timePicker",       Kind::Time,    "12:34:56",   {"00:00:00", "00:00:00", "00:00:00", "="}},
    {"datePicker",       Kind::Date,    "2020-06-15", {"1976-04-05", "1900-01-01", "1900-01-01", "="}},
    {"shpDI_15",         Kind::Color,   "#00ff00",    {"face", "face", "face", "="}},
    {"cmdDO_0",          Kind::Color,   "#00ff00",    {"face", "face", "face", "="}},
    {"cmdChnlEnable_2",  Kind::Text,    "Enabled",    {"", "", "", "="}},
    {"cmdChnlEnable_2",  Kind::Color,   "#00ff00",    {"face", "face", "face", "="}},
    {"cmdChnlEnable_2",  Kind::Bold,    "bold",       {"normal", "normal", "normal", "="}},
    // The disabled set, the same in every form.
    {"Combo7_0",         Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"datePicker",       Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"opUnion",          Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"ophandornot_1",    Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"ChnlSensor_7",     Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"cmdChnlEnable_0",  Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"cmdDO_15",         Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"cmdSetPara",       Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"cmdPause",         Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"cmdPause",         Kind::Text,    "继续",       {"暂停", "暂停", "暂停", "暂停"}},
    {"ReadTxtAndDown",   Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    {"cmdEnter",         Kind::Enabled, "on",         {"off", "off", "off", "off"}},
    // Rows that differ by form, each from both starting states.
    {"cmdGetSys",        Kind::Enabled, "on",         {"off", "on", "off", "off"}},
    {"cmdGetSys",        Kind::Enabled, "off",        {"off", "on", "off", "off"}},
    {"ReadTxt",          Kind::Enabled, "on",         {"on", "off", "off", "off"}},
    {"bt_RunStop",       Kind::Enabled, "on",         {"off", "on", "off", "off"}},
    {"bt_AQAdjust",      Kind::Enabled, "on",         {"off", "on", "off", "on"}},
    {"cmdWriteprj",      Kind::Enabled, "on",         {"off", "off", "on", "on"}},
    {"cmdReclock",       Kind::Enabled, "on",         {"off", "on", "on", "on"}},
    {"cmdReclock",       Kind::Enabled, "off",        {"off", "on", "off", "off"}},
    {"ComboCold",        Kind::Index,   "1",          {"-1", "-1", "-1", "0"}},
    {"ComboCold",        Kind::Enabled, "on",         {"off", "on", "off", "off"}},
    {"ComboCold",        Kind::Enabled, "off",        {"off", "on", "off", "off"}},
    {"txtIp_3",          Kind::Text,    "9",          {"", "=", "", ""}},
    {"txt_MAC_5",        Kind::Text,    "AB",         {"", "", "=", "="}},
    {"cmdSave",          Kind::Shown,   "hidden",     {"shown", "shown", "=", "="}},
    {"cmdRead",          Kind::Shown,   "hidden",     {"shown", "shown", "=", "="}},
    {"opSingle",         Kind::Checked, "checked",    {"=", "=", "unchecked", "unchecked"}},
    // The stop-only group.
    {"UploadPara",       Kind::Enabled, "on",         {"off", "=", "=", "="}},
    {"clkTime",          Kind::Enabled, "on",         {"off", "=", "=", "="}},
    {"Check1_9",         Kind::Enabled, "on",         {"off", "=", "=", "="}},
    {"txt_EXPAN_0",      Kind::Enabled, "on",         {"off", "=", "=", "="}},
    {"Cmd_Advance",      Kind::Enabled, "on",         {"off", "=", "=", "="}},
    {"txt_LeiCkeck_3",   Kind::Text,    "-7",         {"", "=", "=", "="}},
    {"txt_RSDataTime_1", Kind::Text,    "4",          {"", "=", "=", "="}},
    {"txtDIPrevent",     Kind::Text,    "20",         {"", "=", "=", "="}},
    {"cpuTxt",           Kind::Text,    "3",          {"", "=", "=", "="}},
    {"shpFlash_4",       Kind::Color,   "#ff0000",    {"white", "=", "=", "="}},
    {"LightState_17",    Kind::Color,   "#00ff00",    {"bar", "=", "=", "="}},
    {"LightState_3",     Kind::Color,   "#00ff00",    {"bar", "=", "=", "="}},
    {"ProgressBar",      Kind::Shown,   "shown",      {"hidden", "=", "=", "="}},
    // No form touches these.
    {"Text2",            Kind::Text,    "正在读取信息", {"=", "=", "=", "="}},
    {"Text_Average",     Kind::Text,    "4",          {"=", "=", "=", "="}},
    {"Text_ChainAddr",   Kind::Text,    "12",         {"=", "=", "=", "="}},
    {"txtGate_0",        Kind::Text,    "192",        {"=", "=", "=", "="}},
    {"cmdStop",          Kind::Enabled, "on",         {"=", "=", "=", "="}},
};
// clang-format on

QString color_token(const QString& token) {
    // Turns a colour word into the "#rrggbb" text that QColor::name() gives. Any other token is
    // returned unchanged, so hex colours in the table must be lowercase with six digits to compare
    // equal to back_color(w).name().
    if (token == QLatin1String("white")) return kColorWhite.name();
    if (token == QLatin1String("face")) return button_face().name();
    if (token == QLatin1String("bar")) return scroll_bar_color().name();
    return token;
}

// Writes a table token into a widget. The casts assume the kind fits the control type; only the
// Text case tries several types.
void put(QWidget* w, Kind kind, const QString& v) {
    switch (kind) {
        case Kind::Text:
            // The three Text casts are independent. A widget that is none of these types keeps its
            // old text, and its probe then fails on read-back.
            if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(v);
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(v);
            if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(v);
            break;
        // The box is padded with placeholder entries up to two, so a `before` of "1" can be
        // selected. "-1" clears the selection.
        case Kind::Index: {
            auto* box = qobject_cast<QComboBox*>(w);
            while (box->count() < 2) box->addItem(QStringLiteral("entry %1").arg(box->count()));
            box->setCurrentIndex(v.toInt());
            break;
        }
        case Kind::Enabled: w->setEnabled(v == QLatin1String("on")); break;
        case Kind::Color: set_back_color(w, QColor(v)); break;
        case Kind::Bold: set_bold(w, v == QLatin1String("bold")); break;
        // The ISO date format is also what get() produces, so dates compare as "yyyy-MM-dd" text.
        case Kind::Date: qobject_cast<QDateEdit*>(w)->setDate(QDate::fromString(v, Qt::ISODate)); break;
        case Kind::Time: qobject_cast<QTimeEdit*>(w)->setTime(QTime::fromString(v, QStringLiteral("HH:mm:ss"))); break;
        case Kind::Checked: qobject_cast<QAbstractButton*>(w)->setChecked(v == QLatin1String("checked")); break;
        // Only the visible flag is set. get() reads isHidden(), which follows this flag whether or
        // not the window itself is on screen.
        case Kind::Shown: w->setVisible(v == QLatin1String("shown")); break;
    }
}

// Reads a widget back in the same token vocabulary put() writes, so the test can compare it as
// text with the table's `after` entries.
QString get(QWidget* w, Kind kind) {
    switch (kind) {
        case Kind::Text:
            if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
            // Reached for Text controls that are neither line edits nor labels.
            return qobject_cast<QAbstractButton*>(w)->text();
        case Kind::Index: return QString::number(qobject_cast<QComboBox*>(w)->currentIndex());
        case Kind::Enabled: return w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
        case Kind::Color: return back_color(w).name();
        case Kind::Bold: return w->font().bold() ? QStringLiteral("bold") : QStringLiteral("normal");
        case Kind::Date: return qobject_cast<QDateEdit*>(w)->date().toString(Qt::ISODate);
        case Kind::Time: return qobject_cast<QTimeEdit*>(w)->time().toString(QStringLiteral("HH:mm:ss"));
        case Kind::Checked:
            return qobject_cast<QAbstractButton*>(w)->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        case Kind::Shown: return w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown");
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

// A probe that repeats a control and kind of an earlier one (the same row from another
// starting state) runs in a later round, on a window of its own.
std::vector<int> probe_rounds() {
    // One entry per probe, by table position: the round in which that probe is set and checked.
    std::vector<int> rounds;
    for (size_t i = 0; i < std::size(kProbes); ++i) {
        // r counts earlier rows with the same control and kind. cmdGetSys/Enabled "off" has one
        // such row before it, so it gets round 1. ComboCold/Index gets round 0, because the
        // ComboCold/Enabled rows are a different kind.
        int r = 0;
        for (size_t j = 0; j < i; ++j)
            if (QByteArray(kProbes[j].control) == kProbes[i].control && kProbes[j].kind == kProbes[i].kind) ++r;
        rounds.push_back(r);
    }
    return rounds;
}

// For each form and each round, a fresh window gets the `before` state of that round's probes,
// counters and running timers. ResetDeviceView then runs once, and each probe plus the shared
// counters and timers are checked.
TEST(ResetDeviceView, EachFormLeavesTheStateOfItsTable) {
    const std::vector<int> rounds = probe_rounds();
    // With this table no control and kind occur more than twice, so the highest round is 1. That
    // gives two windows per form and eight in all.
    const int round_count = *std::max_element(rounds.begin(), rounds.end()) + 1;
    for (size_t k = 0; k < std::size(kForms); ++k)
        for (int round = 0; round < round_count; ++round) {
            SCOPED_TRACE(testing::Message() << kFormNames[k] << ", round " << round);
            // A new fixture per round, so a round-1 row never sees the state its round-0 twin left
            // behind.
            test::FormFixture fx;
            App& app = *fx.app;
            // Filled at start-up; the last-device-lost form selects its first entry.
            if (app.f.ComboCold->count() == 0) app.f.ComboCold->addItems({QStringLiteral("NO"), QStringLiteral("YES")});
            // A missing control records a failure and yields null. The loops then skip that probe
            // instead of dereferencing it.
            auto widget = [&](const Probe& p) {
                auto* w = fx.form->findChild<QWidget*>(QString::fromUtf8(p.control));
                EXPECT_NE(w, nullptr) << p.control;
                return w;
            };
            // Probes of other rounds get a null widget here and are left as the fixture built
            // them.
            for (size_t i = 0; i < std::size(kProbes); ++i)
                if (QWidget* w = rounds[i] == round ? widget(kProbes[i]) : nullptr)
                    put(w, kProbes[i].kind, QString::fromUtf8(kProbes[i].before));
            // Nonzero values, so the checks below show which counters the reset zeroes: these two
            // do, RecvEventCount does not.
            app.st.NetReplyCount = 17;
            app.st.TimeoutCount = 3;
            app.st.RecvEventCount = 5;
            // All three are started with a one-second interval, so each check after the reset
            // shows whether that timer was stopped.
            for (Timer* t : {&app.t.Timer1, &app.t.Timer2, &app.t.timMscon}) {
                t->setInterval(1000);
                t->setEnabled(true);
            }

            ResetDeviceView(app, kForms[k]);

            for (size_t i = 0; i < std::size(kProbes); ++i) {
                const Probe& p = kProbes[i];
                QWidget* w = rounds[i] == round ? widget(p) : nullptr;
                if (!w) continue;
                const QString token = QString::fromUtf8(p.after[k]);
                // "=" means unchanged. For example, txtIp_3 under Select expects its `before` text
                // "9".
                QString want = token == QLatin1String("=") ? QString::fromUtf8(p.before) : token;
                // The colour words are mapped after "=" is resolved, so an unchanged colour row
                // compares against its `before` hex, e.g. "#00ff00" for shpDI_15 under
                // LastDeviceLost.
                if (p.kind == Kind::Color) want = color_token(want);
                // The kind is printed as its enum position, so 3 means Color and 1 means Index.
                EXPECT_EQ(get(w, p.kind), want) << p.control << " (" << static_cast<int>(p.kind) << ") from "
                                                << p.before;
            }
            EXPECT_EQ(app.st.NetReplyCount, 0);
            EXPECT_EQ(app.st.TimeoutCount, 0);
            EXPECT_EQ(app.st.RecvEventCount, 5);  // the stop zeroes it, not the reset
            EXPECT_FALSE(app.t.Timer1.isEnabled());
            EXPECT_FALSE(app.t.timMscon.isEnabled());
            EXPECT_TRUE(app.t.Timer2.isEnabled());  // a waiting request still times out
            // No form of the reset writes to the log.
            EXPECT_TRUE(fx.log_text().isEmpty());
        }
}

// The zero/full editor's blue cell: only the device-lost forms restore it, and only the
// first one in scan order (channel by channel, zero cell before full-scale cell).
TEST(ResetDeviceView, RestoresOnlyTheFirstHighlightedCell) {
    // The highlight the editor uses: blue background with white text. A restored cell goes back to
    // white background with black text.
    const QColor blue(0, 0, 255);
    struct Case {
        ResetForm form;
        std::vector<size_t> marked;
        int restored;  // -1: none
    };
    // Traced for the second case: cells 14 and 12 are marked, 12 is reached first in scan order
    // and turns white on black, and 14 stays blue. The Stop and Select cases restore nothing.
    const Case cases[] = {
        {ResetForm::DeviceLost, {25}, 25},
        {ResetForm::DeviceLost, {14, 12}, 12},
        {ResetForm::LastDeviceLost, {13, 23}, 23},  // channel 1's full cell comes before channel 2's zero cell
        {ResetForm::LastDeviceLost, {11, 22}, 11},
        {ResetForm::Stop, {11}, -1},
        {ResetForm::Select, {29}, -1},
    };
    // A single window serves all cases, because each case repaints the cells it uses before
    // running the reset.
    test::FormFixture fx;
    App& app = *fx.app;
    // Filled as in the table test, since the last-device-lost form selects ComboCold's first
    // entry.
    if (app.f.ComboCold->count() == 0) app.f.ComboCold->addItems({QStringLiteral("NO"), QStringLiteral("YES")});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "restored " << c.restored);
        // Each cell any case marks is set back to plain here, so a cell left blue or restored by
        // the previous case starts clean.
        for (size_t i : {11, 12, 13, 14, 22, 23, 25, 29}) {
            set_back_color(app.f.ChnlDis[i], kColorWhite);
            set_fore_color(app.f.ChnlDis[i], QColor(0, 0, 0));
        }
        for (size_t i : c.marked) {
            set_back_color(app.f.ChnlDis[i], blue);
            set_fore_color(app.f.ChnlDis[i], kColorWhite);
        }
        ResetDeviceView(app, c.form);
        for (size_t i : c.marked) {
            // With restored = -1 no index matches, so every marked cell must still be blue.
            const bool restored = static_cast<int>(i) == c.restored;
            EXPECT_EQ(back_color(app.f.ChnlDis[i]), restored ? kColorWhite : blue) << i;
            EXPECT_EQ(fore_color(app.f.ChnlDis[i]), restored ? QColor(0, 0, 0) : kColorWhite) << i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The stop.

struct StopFixture {
    // Declared before fx, so the pseudo-terminal exists when fx is built from its path. Members
    // are built in declaration order. The serial test relies on StartRun opening this path.
    test::Pty line;
    test::FormFixture fx{{line.path()}};
    // Bound after fx is constructed, for the same reason of declaration order.
    App& app = *fx.app;

    // Two device entries and a shown list, so each test can see whether its stop empties and hides
    // cmbDevice. The serial stop keeps both and leaves the list shown; the network stop empties
    // and hides it.
    StopFixture() {
        app.f.cmbDevice->addItem(QStringLiteral("192.168.0.7"));
        app.f.cmbDevice->addItem(QStringLiteral("192.168.0.8"));
        app.f.cmbDevice->show();
    }
    // What a connection leaves behind, whatever its link.
    void run_for_a_while() {
        // Counters, status text, a progress bar at 4 of 9 and four running timers: every value
        // here is one expect_idle() requires the stop to clear.
        app.st.RecvEventCount = 9;
        app.st.NetReplyCount = 8;
        app.st.TimeoutCount = 2;
        app.f.Text2->setText(QStringLiteral("读A/D线性化值成功"));
        app.f.ProgressBar->setMaximum(9);
        app.f.ProgressBar->setValue(4);
        app.f.ProgressBar->show();
        for (Timer* t : {&app.t.Timer1, &app.t.Timer2, &app.t.timMscon, &app.t.timCheckDevice}) {
            // A timer whose interval is zero or less gets 1000 ms. A positive interval set earlier
            // is kept.
            t->setInterval(t->interval() > 0 ? t->interval() : 1000);
            t->setEnabled(true);
        }
    }
    // The state both links must reach after a stop. The link-specific checks follow each call.
    void expect_idle() {
        Form1Controls& f = app.f;
        EXPECT_TRUE(f.StartRun->isEnabled());
        EXPECT_FALSE(f.cmdStop->isEnabled());
        EXPECT_TRUE(f.optComm[0]->isEnabled());
        EXPECT_TRUE(f.optComm[1]->isEnabled());
        EXPECT_FALSE(f.OpAqSingle->isEnabled());
        EXPECT_FALSE(f.OpAqUnion->isEnabled());
        for (Timer* t : {&app.t.Timer1, &app.t.Timer2, &app.t.timMscon, &app.t.timCheckDevice})
            EXPECT_FALSE(t->isEnabled()) << t->objectName().toStdString();
        // Only the queue top is reset; the serial test checks that the queued entries stay.
        EXPECT_EQ(app.st.CmdTop, 0);
        EXPECT_EQ(app.st.RecvEventCount, 0);
        EXPECT_EQ(app.st.NetReplyCount, 0);
        EXPECT_EQ(app.st.TimeoutCount, 0);
        EXPECT_EQ(f.Text4->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Text3->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Text2->text(), QString());
        // The same date the Stop column of the reset table expects for datePicker.
        EXPECT_EQ(f.datePicker->date(), QDate(1976, 4, 5));
        EXPECT_TRUE(f.ProgressBar->isHidden());
        // A maximum of 1 and a value of 0, not the 9 and 4 that run_for_a_while left.
        EXPECT_EQ(f.ProgressBar->maximum(), 1);
        EXPECT_EQ(f.ProgressBar->value(), 0);
        EXPECT_TRUE(fx.log_text().isEmpty());
    }
};

TEST(CmdStop, SerialLinkClosesThePortAndLeavesTheNetworkSideAlone) {
    StopFixture s;
    // Without a working pseudo-terminal there is no port to open, so the test stops here.
    ASSERT_TRUE(s.line.ok());
    Form1Controls& f = s.app.f;
    // optComm is left as the fixture set it, and the test then requires the serial port open with
    // at least one command queued.
    StartRun_Click(s.app);
    ASSERT_TRUE(s.app.Comm1.isOpen());
    ASSERT_GT(s.app.st.CmdTop, 0);
    // Kept to show that the stop resets the queue top but leaves the entries themselves in place.
    const int16_t idle_poll = s.app.st.CmdQueue[0];
    s.run_for_a_while();

    // click() goes through the button's signal, so it checks the wiring as well as the handler. A
    // disabled button ignores click(), so the start must have enabled cmdStop.
    f.cmdStop->click();

    s.expect_idle();
    EXPECT_FALSE(s.app.Comm1.isOpen());
    EXPECT_TRUE(f.ComPort->isEnabled());
    EXPECT_EQ(s.app.st.CmdQueue[0], idle_poll);  // entries are not erased
    // The serial stop leaves the optional device list unset.
    EXPECT_FALSE(s.app.st.DeviceList.has_value());
    EXPECT_EQ(f.cmbDevice->count(), 2);
    EXPECT_FALSE(f.cmbDevice->isHidden());

    // The port can be opened again by the next start.
    StartRun_Click(s.app);
    // The stop closed the port cleanly enough for the next start to reopen the same
    // pseudo-terminal.
    EXPECT_TRUE(s.app.Comm1.isOpen());
    // Neither start nor the stop opened a dialog.
    EXPECT_TRUE(s.fx.dialogs.shown.empty());
}

TEST(CmdStop, NetworkLinkEmptiesTheDeviceListAndLeavesTheSerialPortAlone) {
    StopFixture s;
    Form1Controls& f = s.app.f;
    // Selects the network link, so the stop takes the socket branch.
    f.optComm[1]->setChecked(true);
    // A port left open on the serial side is none of the network stop's business.
    s.app.Comm1.setPortName(s.line.path());
    s.app.Comm1.open();
    f.ComPort->setEnabled(false);
    // Set by hand because StartRun is not called here, and click() does nothing on a disabled
    // button.
    f.cmdStop->setEnabled(true);
    // Both sockets are bound, so the stop can be seen unbinding each of them.
    s.app.wsckDeviceQuery.bind(0, false);
    s.app.wsckR_W.bind(0, true);
    // Two records go in. The checks below require exactly one to remain.
    s.app.st.DeviceList = std::vector<AppState::DeviceRecord>(2);
    s.run_for_a_while();

    f.cmdStop->click();

    s.expect_idle();
    EXPECT_FALSE(s.app.wsckDeviceQuery.isBound());
    EXPECT_FALSE(s.app.wsckR_W.isBound());
    ASSERT_TRUE(s.app.st.DeviceList.has_value());
    // The list is cut down to one record, not cleared or unset.
    EXPECT_EQ(s.app.st.DeviceList->size(), 1u);
    EXPECT_EQ(f.cmbDevice->count(), 0);
    EXPECT_TRUE(f.cmbDevice->isHidden());
    EXPECT_TRUE(s.app.Comm1.isOpen());
    EXPECT_FALSE(f.ComPort->isEnabled());
}

}  // namespace
}  // namespace mxa
