/*
 * Puts the main window's controls into one fixed profile. Each named button, box and list, and
 * each control array, is set to enabled or disabled, and the system-parameter checks are cleared.
 * No step depends on the current state, so a second call gives the same result. Later handlers
 * enable more controls from this starting point.
 */
#include "params/ctrl_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "core/app.h"

namespace mxa {

namespace {

// Null slots are skipped, so an array may hold entries that were never created.
template <class Array>
void enable_all(const Array& items, bool on) {
    for (auto* w : items)
        if (w) w->setEnabled(on);
}

}  // namespace

void InitCtrlState(App& app) {
    app.trap("InitCtrlState(Form1)", [&] {
        auto& f = app.f;
        // Each line touches a separate control, so the order of these settings makes no
        // difference.
        f.bt_AQAdjust->setEnabled(true);
        f.bt_FindUpdataFile->setEnabled(false);
        f.bt_MAC->setEnabled(true);
        f.bt_NetGate->setEnabled(true);
        f.bt_RunStop->setEnabled(true);
        f.bt_Updata->setEnabled(false);
        f.cmd_TransParam->setEnabled(false);
        // These boxes are only unchecked; their enabled state is left as it is.
        for (QCheckBox* box : f.Check_SysParam) box->setChecked(false);
        enable_all(f.ChnlDis, false);
        enable_all(f.ChnlSensor, true);
        f.Cmd_AQ_Unit->setEnabled(true);
        f.Cmd_LeiCheck->setEnabled(false);
        f.cmd_ReadAIWarning->setEnabled(true);
        f.Cmd_ResumeParam->setEnabled(true);
        f.Cmd_SetDefault->setEnabled(false);
        f.Cmd_Wtite_Temprature->setEnabled(false);
        f.cmd_WriteAIWarning->setEnabled(true);
        f.cmdClearCode->setEnabled(true);
        f.cmdCheckLight->setEnabled(true);
        enable_all(f.cmdChnlEnable, true);
        enable_all(f.cmdDO, true);
        f.cmdFreshAI->setEnabled(true);
        f.cmdPause->setEnabled(true);
        f.cmdRead->setEnabled(false);
        f.cmdSave->setEnabled(false);
        f.cmdSetAO->setEnabled(true);
        f.cmdSetFull->setEnabled(false);
        f.cmdSetPara->setEnabled(true);
        f.cmdSetZero->setEnabled(false);
        f.cmdStopCheck->setEnabled(true);
        // Pointers to the six list arrays let one loop cover every group without copying any
        // array.
        for (const auto* group : {&f.Combo6, &f.Combo7, &f.Combo8, &f.Combo9, &f.Combo10, &f.ComboMS})
            enable_all(*group, true);
        f.ComboADRate->setEnabled(false);
        f.ComboADRate1->setEnabled(true);
        f.Command_Store->setEnabled(false);
        f.Command_Resume->setEnabled(false);
        f.Command3->setEnabled(true);
        f.cpuTxt->setEnabled(false);
        f.datePicker->setEnabled(false);
        f.lblNUM->setEnabled(false);
        enable_all(f.ophandornot, true);
        f.opSingle->setEnabled(true);
        f.opUnion->setEnabled(true);
        f.ReadTxt->setEnabled(false);
        f.ReadTxtAndDown->setEnabled(false);
        f.timePicker->setEnabled(false);
        enable_all(f.txt_AIDown, false);
        enable_all(f.txt_AIUp, false);
        enable_all(f.txt_AQjust, true);
        enable_all(f.txt_LeiCkeck, false);
        enable_all(f.txt_MAC, false);
        f.txtISOAddr->setEnabled(false);
        f.txtPD_Tag->setEnabled(false);
        f.txtSeries->setEnabled(false);
        f.txtTempComp->setEnabled(false);
    });
}

}  // namespace mxa
