#include "core/window_reset.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <initializer_list>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/discovery.h"
#include "platform/controls.h"

namespace mxa {

namespace {

// The cell that the zero/full editor marks carries this back colour.
const QColor kHighlight(0, 0, 255);
const QColor kBlack(0, 0, 0);


// A list's "text" is its selected entry: an empty text is no selection.
void no_selection(QComboBox* box) { box->setCurrentIndex(-1); }

// An option button set to False. Qt keeps the checked button of an exclusive group
// checked, so the group lets go of it for a moment.
void clear_option(QAbstractButton* b) {
    if (!b->isChecked()) return;
    QButtonGroup* group = b->group();
    if (group) group->setExclusive(false);
    const bool auto_exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(auto_exclusive);
    if (group) group->setExclusive(true);
}

template <class Range>
void disable_all(const Range& controls) {
    for (QWidget* w : controls) w->setEnabled(false);
}

template <class Range>
void clear_all(const Range& boxes) {
    for (QLineEdit* t : boxes) t->clear();
}

// The cells of the channel grid that exist: live values, zero and full-scale points.
template <class Fn>
void for_each_grid_cell(Form1Controls& f, Fn&& fn) {
    for (int first : {0, 11, 22})
        for (int c = 0; c < 8; ++c) fn(f.ChnlDis[static_cast<size_t>(first + c)]);
}

// What every form disables.
void disable_device_controls(Form1Controls& f) {
    for (int p = 0; p < 2; ++p)
        disable_all(std::initializer_list<QWidget*>{f.Combo6[p], f.Combo7[p], f.Combo8[p], f.Combo9[p],
                                                    f.Combo10[p], f.ComboMS[p]});
    disable_all(std::initializer_list<QWidget*>{
        f.ComboADRate1, f.ComboADRate, f.datePicker, f.timePicker, f.opSingle, f.opUnion, f.ophandornot[0],
        f.ophandornot[1], f.cmdSetPara, f.cmdClearCode, f.cmdCheckLight, f.cmdStopCheck, f.cmdFreshAI,
        f.cmd_ReadAIWarning, f.cmd_WriteAIWarning, f.Command3, f.cmdSetZero, f.cmdSetFull, f.cmdSave,
        f.bt_FindUpdataFile, f.cmdPause, f.cmdRead, f.ReadTxtAndDown, f.bt_Updata, f.cmdSetAO, f.cmdZFSave,
        f.cmdZFCancel, f.cmdRight, f.cmdLeft, f.cmdEnter});
    disable_all(f.ChnlSensor);
    disable_all(f.cmdChnlEnable);
    disable_all(f.cmdDO);
    f.cmdPause->setText(QStringLiteral("暂停"));
}

// The rows that the last-device-lost form leaves as they are.
void reset_device_settings(Form1Controls& f, ResetForm form) {
    for (int p = 0; p < 2; ++p)
        for (QComboBox* b : {f.Combo6[p], f.Combo7[p], f.Combo8[p], f.Combo9[p], f.Combo10[p], f.ComboMS[p]})
            no_selection(b);
    no_selection(f.ComboADRate1);
    no_selection(f.ComboADRate);
    for (QComboBox* b : f.ChnlSensor) no_selection(b);
    clear_all(f.txtAQ);
    f.timePicker->setTime(QTime(0, 0, 0));
    f.datePicker->setDate(form == ResetForm::Stop ? QDate(1976, 4, 5) : QDate(1900, 1, 1));
    const QColor face = button_face();
    for (QLabel* lamp : f.shpDI) set_back_color(lamp, face);
    for (QPushButton* b : f.cmdDO) set_back_color(b, face);
    for (QPushButton* b : f.cmdChnlEnable) {
        b->setText(QString());
        set_back_color(b, face);
        if (b->font().bold()) set_bold(b, false);
    }
}

// The zero/full editor marks at most one cell; the first marked one in channel order,
// zero cell before full-scale cell, gets its normal colours back.
void restore_highlighted_cell(Form1Controls& f) {
    for (int k = 0; k < 8; ++k)
        for (int first : {11, 22}) {
            QLineEdit* cell = f.ChnlDis[static_cast<size_t>(first + k)];
            if (back_color(cell) == kHighlight) {
                set_back_color(cell, kColorWhite);
                set_fore_color(cell, kBlack);
                return;
            }
        }
}

// What only the stop does.
void reset_stop_only(Form1Controls& f) {
    disable_all(std::initializer_list<QWidget*>{f.UploadPara, f.clkDate, f.clkTime, f.cmdWrclock, f.cmdNowclock,
                                                f.Combo_zlogic, f.Combo_Nettype, f.Text_DNO, f.Zigbee_Enable,
                                                f.Cmd_ReadzParam, f.Cmd_WritezParam, f.Cmd_TestZigbee,
                                                f.Cmd_Advance});
    disable_all(f.txt_AC);
    disable_all(f.txt_EXPAN);
    disable_all(f.Check1);
    clear_all(f.txt_LeiCkeck);
    clear_all(f.txt_RSDataTime);
    clear_all(std::initializer_list<QLineEdit*>{f.txtSubErr, f.txtSubcommIntv, f.txtSubWaitTime, f.uPortTxt, f.cpuTxt,
                                                f.ScanCtrl, f.ScanInterval, f.txtDIPrevent});
    for (QLabel* lamp : f.shpFlash) set_back_color(lamp, kColorWhite);
    const QColor bar = scroll_bar_color();
    for (QPushButton* b : f.LightState) set_back_color(b, bar);
    f.ProgressBar->setMaximum(1);
    f.ProgressBar->setValue(0);
    f.ProgressBar->hide();
}

}  // namespace

void ResetDeviceView(App& app, ResetForm form) {
    Form1Controls& f = app.f;
    const bool stop = form == ResetForm::Stop;
    const bool select = form == ResetForm::Select;
    const bool lost = form == ResetForm::DeviceLost;
    const bool last = form == ResetForm::LastDeviceLost;

    app.t.Timer1.setEnabled(false);
    app.t.timMscon.setEnabled(false);
    if (app.hooks.queued_commands_dropped) app.hooks.queued_commands_dropped();
    app.st.NetReplyCount = 0;
    app.st.TimeoutCount = 0;
    f.Text4->setText(QStringLiteral("0"));
    f.Text3->setText(QStringLiteral("0"));

    clear_all(std::initializer_list<QLineEdit*>{f.lblNUM, f.txtSeries, f.txtInnerVersion, f.txtModuleAddr,
                                                f.txtDevID, f.txtPD_Tag, f.txtPallTime, f.txt_HardAddr,
                                                f.txtCellPressure, f.txtTempComp});
    f.lblVersion->clear();
    clear_all(f.txt_AQjust);
    clear_all(f.prjTxt);
    for (QComboBox* b : f.ComboType2) no_selection(b);
    for_each_grid_cell(f, [](QLineEdit* cell) { cell->clear(); });
    for (QLineEdit* t : f.txtAQ_Set) t->setText(QStringLiteral("10"));
    for (QLabel* lamp : f.ram_sap) set_back_color(lamp, kColorWhite);
    for (QLabel* lamp : f.sapAI) set_back_color(lamp, kColorWhite);

    if (!last) reset_device_settings(f, form);

    disable_device_controls(f);
    f.cmdGetSys->setEnabled(select);
    if (!stop) f.ReadTxt->setEnabled(false);
    if (!select) f.bt_RunStop->setEnabled(false);
    if (stop || lost) f.bt_AQAdjust->setEnabled(false);
    if (stop || select) {
        f.cmdWriteprj->setEnabled(false);
        f.cmdReclock->setEnabled(select);
        clear_all(f.txt_MAC);
        f.cmdSave->show();
        f.cmdRead->show();
    }
    if (!select) clear_all(f.txtIp);
    if (lost || last) {
        clear_option(f.opSingle);
        restore_highlighted_cell(f);
    }
    if (stop) reset_stop_only(f);

    f.ComboCold->setEnabled(select);
    // The start-up fills the list; one that was never filled has no first entry to show.
    f.ComboCold->setCurrentIndex(last && f.ComboCold->count() > 0 ? 0 : -1);
}

void cmdStop_Click(App& app) {
    app.trap("cmdStop_Click(Form1)", [&] {
        Form1Controls& f = app.f;
        f.StartRun->setEnabled(true);
        f.cmdStop->setEnabled(false);
        // The pause after a network upgrade start too: its end would start Timer1 and the
        // device check again.
        for (Timer* t : {&app.t.Timer1, &app.t.Timer2, &app.t.timMscon, &app.t.timCheckDevice, &app.t.Sleep_Timer})
            t->setEnabled(false);
        // A frame taken out of the port before the stop is not dispatched after it.
        ++app.st.LinkSession;
        // Entry 0 keeps the idle operation of this connection until the next start assigns the stack.
        app.st.UpgradeHoldsStack = false;
        clear_cmds(app.st);
        app.st.RecvEventCount = 0;
        f.optComm[0]->setEnabled(true);
        f.optComm[1]->setEnabled(true);
        f.OpAqSingle->setEnabled(false);
        f.OpAqUnion->setEnabled(false);
        if (app.serial_link_selected()) {
            f.ComPort->setEnabled(true);
            app.Comm1.close();
        } else {
            stop_network(app);
            app.set_status(QString());
            for (int i = f.cmbDevice->count() - 1; i >= 0; --i) f.cmbDevice->removeItem(i);
            f.cmbDevice->hide();
        }
        ResetDeviceView(app, ResetForm::Stop);
        app.set_status(QString());
    });
}

}  // namespace mxa
