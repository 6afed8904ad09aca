#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/form1_controls.h"
#include "ui/areas.h"
#include "ui/naming.h"

namespace mxa {

namespace {

QComboBox* list(QWidget* parent, const QString& name, int index = -1) {
    auto* box = new QComboBox(parent);
    return index < 0 ? named(box, name) : named(box, name, index);
}

QWidget* serial_port_frame(Form1Controls& f, int p, QWidget* parent) {
    auto* box = named(new QGroupBox(p == 0 ? QStringLiteral("串口1设置") : QStringLiteral("串口2设置"), parent),
                      QStringLiteral("FramePort"), p);
    auto* form = new QFormLayout(box);
    f.Combo6[p] = list(box, QStringLiteral("Combo6"), p);
    f.Combo7[p] = list(box, QStringLiteral("Combo7"), p);
    f.Combo8[p] = list(box, QStringLiteral("Combo8"), p);
    f.Combo9[p] = list(box, QStringLiteral("Combo9"), p);
    f.Combo10[p] = list(box, QStringLiteral("Combo10"), p);
    f.ComboMS[p] = list(box, QStringLiteral("ComboMS"), p);
    // Slave and master come with the window; no code fills this list.
    f.ComboMS[p]->addItems({QStringLiteral("从"), QStringLiteral("主")});
    f.ComboMS[p]->setCurrentIndex(-1);
    f.txt_RSDataTime[p] = named(new QLineEdit(box), QStringLiteral("txt_RSDataTime"), p);
    form->addRow(QStringLiteral("校验"), f.Combo6[p]);
    form->addRow(QStringLiteral("数据位"), f.Combo7[p]);
    form->addRow(QStringLiteral("停止位"), f.Combo8[p]);
    form->addRow(QStringLiteral("波特率"), f.Combo9[p]);
    form->addRow(QStringLiteral("协议"), f.Combo10[p]);
    form->addRow(QStringLiteral("主从"), f.ComboMS[p]);
    form->addRow(QStringLiteral("数据包间隔(ms)"), f.txt_RSDataTime[p]);
    if (p == 1) {
        f.Text_ErrorTimeComm2 = named(new QLineEdit(box), QStringLiteral("Text_ErrorTimeComm2"));
        f.Text_InterTimeComm2 = named(new QLineEdit(box), QStringLiteral("Text_InterTimeComm2"));
        f.Text_WaitTimeComm2 = named(new QLineEdit(box), QStringLiteral("Text_WaitTimeComm2"));
        form->addRow(QStringLiteral("从站错误次数"), f.Text_ErrorTimeComm2);
        form->addRow(QStringLiteral("从站查询间隔"), f.Text_InterTimeComm2);
        form->addRow(QStringLiteral("从站等待时间"), f.Text_WaitTimeComm2);
    }
    for (QComboBox* b : {f.Combo6[p], f.Combo7[p], f.Combo8[p], f.Combo9[p], f.Combo10[p], f.ComboMS[p]})
        b->setEnabled(false);
    return box;
}

QWidget* identity_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("设备标识"), parent), QStringLiteral("FrameIdentity"));
    auto* form = new QFormLayout(box);
    f.txtDevID = named(new QLineEdit(box), QStringLiteral("txtDevID"));
    f.txtPD_Tag = named(new QLineEdit(box), QStringLiteral("txtPD_Tag"));
    form->addRow(QStringLiteral("DeviceID"), f.txtDevID);
    form->addRow(QStringLiteral("PD_Tag"), f.txtPD_Tag);
    f.ComboCold = list(box, QStringLiteral("ComboCold"));
    form->addRow(QStringLiteral("温度补偿"), f.ComboCold);
    f.ComboADRate = list(box, QStringLiteral("ComboADRate"));
    f.ComboADRate1 = list(box, QStringLiteral("ComboADRate1"));
    form->addRow(f.ComboADRate);
    form->addRow(f.ComboADRate1);
    return box;
}

QWidget* aq_type_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("AQ通道类型"), parent), QStringLiteral("FrameAQType"));
    auto* grid = new QGridLayout(box);
    f.OpAqUnion = named(new QRadioButton(QStringLiteral("统一"), box), QStringLiteral("OpAqUnion"));
    f.OpAqSingle = named(new QRadioButton(QStringLiteral("单独"), box), QStringLiteral("OpAqSingle"));
    f.OpAqUnion->setEnabled(false);
    f.OpAqSingle->setEnabled(false);
    f.bt_ReadAQType = named(new QPushButton(QStringLiteral("读类型"), box), QStringLiteral("bt_ReadAQType"));
    grid->addWidget(f.OpAqUnion, 0, 0);
    grid->addWidget(f.OpAqSingle, 0, 1);
    grid->addWidget(f.bt_ReadAQType, 0, 3);
    for (int i = 0; i < 8; ++i) {
        f.ComboType2[i] = list(box, QStringLiteral("ComboType2"), i);
        grid->addWidget(new QLabel(QStringLiteral("AQ%1").arg(i), box), 1 + i / 2, (i % 2) * 2);
        grid->addWidget(f.ComboType2[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    return box;
}

QWidget* command_frame(Form1Controls& f, QWidget* parent) {
    auto* box = named(new QGroupBox(QStringLiteral("操作"), parent), QStringLiteral("FrameCommands"));
    auto* col = new QVBoxLayout(box);
    f.cmdReclock = named(new QPushButton(QStringLiteral("读取"), box), QStringLiteral("cmdReclock"));
    f.cmdWriteprj = named(new QPushButton(QStringLiteral("校  准"), box), QStringLiteral("cmdWriteprj"));
    f.bt_CheckRAM = named(new QPushButton(QStringLiteral("启动RAM检测"), box), QStringLiteral("bt_CheckRAM"));
    f.Cmd_TestZigbee = named(new QPushButton(QStringLiteral("开始测试"), box), QStringLiteral("Cmd_TestZigbee"));
    f.cmdSave = named(new QPushButton(QStringLiteral("保存镜像"), box), QStringLiteral("cmdSave"));
    f.cmdRead = named(new QPushButton(QStringLiteral("浏览镜像"), box), QStringLiteral("cmdRead"));
    for (QPushButton* b : {f.cmdReclock, f.cmdWriteprj, f.bt_CheckRAM, f.Cmd_TestZigbee, f.cmdSave, f.cmdRead}) {
        b->setEnabled(false);
        col->addWidget(b);
    }
    col->addStretch(1);
    return box;
}

}  // namespace

QWidget* build_parameter_area(Form1Controls& f, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(identity_frame(f, w));
    row->addWidget(serial_port_frame(f, 0, w));
    row->addWidget(serial_port_frame(f, 1, w));
    row->addWidget(aq_type_frame(f, w));
    row->addWidget(command_frame(f, w));
    return w;
}

}  // namespace mxa
