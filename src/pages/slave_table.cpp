/*
 * Runs the slave-device table window. btSlaveShow_Click queues one read per slave on the selected
 * link and opens the window disabled under a five-second check timer. Each reply fills its row
 * through record_arrived, and the last slave's reply or the two-second last_read_ wait enables the
 * window again. Edits mark rows in SlaveChanged, and Command1_Click queues one write per marked
 * row. Each write sends the first marked row, and write_stays_on_top clears that mark and keeps
 * the write on the stack while marks remain. install_slave_table registers these handlers with
 * App.
 */
#include "pages/slave_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/net_frame.h"
#include "wire/number_text.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

// This is the label colour of an unmarked row; kColorOn marks a changed one.
const QColor kNeutral(212, 208, 200);
// Slave numbers run from 0 to kLastSlave; only the reply for kLastSlave releases the window.
constexpr int kLastSlave = wire::kSlaveCount - 1;
// As long as the reply wait of a read on either link.
constexpr int kReadWaitMs = 2000;

size_t at(int r) { return static_cast<size_t>(r); }

// The entry a list whose text field takes typing holds: the one its text names exactly
// (case counts), -1 when the text names none. Typing alone never changes Qt's current
// index, so the index may belong to an entry the text no longer shows.
int entry_shown(const QComboBox* list) {
    return list->findText(list->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

}  // namespace

SlaveTable::SlaveTable(App& app, WindowFactory make_window) : app_(app), make_window_(std::move(make_window)) {
    // If the last read gets no reply within kReadWaitMs, the timer stops itself and enables the
    // window, so the table is not left disabled.
    last_read_.onTimer = [this] {
        last_read_.setEnabled(false);
        enable_window();
    };
}

SlaveInfoControls* SlaveTable::window() const { return form_ ? controls_ : nullptr; }

SlaveInfoControls* SlaveTable::load_window() {
    if (!window()) {
        controls_ = make_window_(*this);
        // window() hands out controls_ only while form_ is set, so once the form is gone the next
        // load builds a new window.
        form_ = controls_->SlaveInfoForm;
        Form_Load();
    }
    return controls_;
}

void SlaveTable::enable_window() {
    if (auto* w = window()) w->SlaveInfoForm->setEnabled(true);
}

void SlaveTable::show_main_window() {
    if (QWidget* main = app_.f.Form1) {
        main->setEnabled(true);
        main->show();
    }
}

void SlaveTable::btSlaveShow_Click() {
    app_.trap("btSlaveShow_Click(Form1)", [&] {
        auto& st = app_.st;
        // Slave 0 is pushed last, so it is read first; each read carries its own number.
        if (app_.f.optComm[0]->isChecked()) {
            for (int k = kLastSlave; k >= 0; --k) push_cmd(st, sop::OpReadSlaveInfo, k);
        } else if (app_.f.optComm[1]->isChecked()) {
            // A network read carries kSlaveOffsetBase + k as its argument, for example base + 3
            // for slave 3; read_net and net_read_reply subtract the base again.
            for (int k = kLastSlave; k >= 0; --k) push_cmd(st, nop::OpReadSlaveInfo, wire::kSlaveOffsetBase + k);
        }
        if (app_.f.Form1) app_.f.Form1->setEnabled(false);
        SlaveInfoControls* w = load_window();
        // If this fires before any record arrives, CheckTimer_Timer reports the failure and closes
        // the table; record_arrived stops it first.
        w->CheckTimer->setInterval(5000);
        w->CheckTimer->setEnabled(true);
        w->Command1->setEnabled(false);
        w->SlaveInfoForm->show();
        // The window is shown disabled so nothing can be edited while rows fill; the last row's
        // fill or last_read_ enables it.
        w->SlaveInfoForm->setEnabled(false);
        if (app_.f.Form1) app_.f.Form1->setEnabled(true);
    });
}

void SlaveTable::Form_Load() {
    app_.trap("Form_Load(SlaveInfoForm)", [&] {
        iHandle = -1;
        // iHandle -1 means no row has been chosen for a write; write_stays_on_top picks its status
        // text by it.
        SlaveChanged.fill(false);
        QStringList types;
        for (const wire::SlaveType& t : wire::kSlaveTypes) types << QString::fromUtf8(t.text);
        const QStringList formats{QStringLiteral("ModbusRTU"), QStringLiteral("ModbusASCII")};
        for (int r = 0; r < kSlaveRows; ++r) {
            controls_->Label6[at(r)]->setText(QStringLiteral(" %1号从设备").arg(r));
            add_items(controls_->ComboSlave[at(r)], types);
            add_items(controls_->ComboCommType[at(r)], formats);
        }
    });
}

void SlaveTable::row_changed(int r, Column c) {
    // clearing_ keeps the changes made by clear_rows itself from marking rows.
    if (clearing_ || r < 0 || r >= kSlaveRows) return;
    SlaveInfoControls* w = window();
    if (!w) return;
    // The control that changed, and its handler's name for the error log.
    const std::pair<QWidget*, const char*> cell = [&]() -> std::pair<QWidget*, const char*> {
        switch (c) {
            case Column::Addr: return {w->txtAddr[at(r)], "txtAddr_Change(SlaveInfoForm)"};
            case Column::Slave: return {w->ComboSlave[at(r)], "ComboSlave_Click(SlaveInfoForm)"};
            case Column::CommType: return {w->ComboCommType[at(r)], "ComboCommType_Click(SlaveInfoForm)"};
            case Column::ScanTime: return {w->txtScanTime[at(r)], "txtScanTime_Change(SlaveInfoForm)"};
            case Column::ScanNo: return {w->txtScanNo[at(r)], "txtScanNo_Change(SlaveInfoForm)"};
        }
        return {nullptr, ""};
    }();
    QWidget* control = cell.first;
    if (!control) return;
    app_.trap(cell.second, [&] {
        // A disabled control has not been filled yet: this change is the program's fill.
        if (!control->isEnabledTo(w->SlaveInfoForm)) {
            control->setEnabled(true);
        } else {
            // MarkSlaveChanged
            SlaveChanged[at(r)] = true;
            w->Command1->setEnabled(true);
            set_back_color(w->Label6[at(r)], kColorOn);
        }
        // DistributeSlaveInfo sets the scan number last, so filling the last row's scan number
        // enables the window.
        if (c == Column::ScanNo && r == kLastSlave) w->SlaveInfoForm->setEnabled(true);
    });
}

void SlaveTable::Command1_Click() {
    SlaveInfoControls* w = window();
    if (!w) return;
    const bool queued = app_.trap("Command1_Click(SlaveInfoForm)", [&] {
        w->SlaveInfoForm->setEnabled(false);
        w->Command1->setEnabled(false);
        int16_t id = 0;
        if (app_.f.optComm[0]->isChecked()) id = sop::OpWriteSlaveInfo;
        else if (app_.f.optComm[1]->isChecked()) id = nop::OpWriteSlaveInfo;
        // Every marked row pushes one write with the same id, and each write takes the first row
        // still marked when it is built. For example, with rows 2 and 5 marked, the first write
        // sends row 2 and the second sends row 5.
        int pushed = 0;
        if (id != 0)
            for (int r = 0; r < kSlaveRows; ++r)
                if (SlaveChanged[at(r)]) {
                    push_cmd(app_.st, id);
                    ++pushed;
                }
        // Nothing to send: no write will enable the window again.
        if (pushed == 0) w->SlaveInfoForm->setEnabled(true);
    });
    // A refused push (an upgrade holds the stack, or the stack is full): the rows stay
    // marked, and the engineer can try again.
    if (!queued) {
        w->SlaveInfoForm->setEnabled(true);
        w->Command1->setEnabled(true);
    }
}

void SlaveTable::clear_rows() {
    SlaveInfoControls* w = window();
    if (!w) return;
    clearing_ = true;
    for (int r = 0; r < kSlaveRows; ++r) {
        w->txtAddr[at(r)]->clear();
        for (QComboBox* box : {w->ComboSlave[at(r)], w->ComboCommType[at(r)]}) {
            // Index -1 together with empty edit text leaves the list showing nothing, so
            // entry_shown finds no entry until a fill.
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        w->txtScanTime[at(r)]->clear();
        w->txtScanNo[at(r)]->clear();
        for (QWidget* c : std::initializer_list<QWidget*>{w->txtAddr[at(r)], w->ComboSlave[at(r)],
                                                         w->ComboCommType[at(r)], w->txtScanTime[at(r)],
                                                         w->txtScanNo[at(r)]})
            c->setEnabled(false);
        set_back_color(w->Label6[at(r)], kNeutral);
    }
    clearing_ = false;
}

void SlaveTable::Command2_Click() {
    app_.trap("Command2_Click(SlaveInfoForm)", [&] {
        SlaveInfoControls* w = window();
        if (!w) return;
        clear_rows();
        w->SlaveInfoForm->hide();
        w->CheckTimer->setEnabled(false);
        w->CheckTimer->setInterval(0);
        show_main_window();
    });
}

void SlaveTable::CheckTimer_Timer() {
    app_.trap("CheckTimer_Timer(SlaveInfoForm)", [&] {
        // Stopped before the box: its event loop would otherwise run the time-out again.
        if (SlaveInfoControls* w = window()) w->CheckTimer->setEnabled(false);
        app_.dialogs.MsgBox(QStringLiteral("读取从设备信息失败"), MsgButtons::Ok, MsgIcon::None,
                            QStringLiteral("系统提示"));
    });
    // This runs outside the trap, so the table closes even when the message box fails.
    Command2_Click();
}

void SlaveTable::Form_Unload() {
    app_.trap("Form_Unload(SlaveInfoForm)", [&] {
        clear_rows();
        last_read_.setEnabled(false);
        show_main_window();
    });
}

void SlaveTable::queue_dropped() {
    // The pending serial read is forgotten; a reply that comes later is taken as slave -1, whose
    // row DistributeSlaveInfo ignores.
    serial_pending_ = -1;
    let_go();
}

void SlaveTable::entries_dropped(std::span<const int16_t> ids) {
    const bool serial = app_.serial_link_selected();
    const int16_t read = serial ? sop::OpReadSlaveInfo : nop::OpReadSlaveInfo;
    const int16_t write = serial ? sop::OpWriteSlaveInfo : nop::OpWriteSlaveInfo;
    // Only a drop that includes a slave read or write of the selected link releases the window.
    if (std::any_of(ids.begin(), ids.end(), [&](int16_t id) { return id == read || id == write; })) let_go();
}

void SlaveTable::let_go() {
    stop_check_timer();
    release_window();
    offer_write();
}

void SlaveTable::release_window() {
    last_read_.setEnabled(false);
    enable_window();
}

void SlaveTable::offer_write() {
    SlaveInfoControls* w = window();
    // Command1 is enabled again only while at least one row is still marked.
    if (w && std::find(SlaveChanged.begin(), SlaveChanged.end(), true) != SlaveChanged.end())
        w->Command1->setEnabled(true);
}

void SlaveTable::stop_check_timer() {
    if (SlaveInfoControls* w = window()) {
        w->CheckTimer->setEnabled(false);
        w->CheckTimer->setInterval(0);
    }
}

void SlaveTable::read_sent(int slave) {
    // Only the last slave's read starts last_read_; earlier reads are covered by the check timer.
    if (slave != kLastSlave) return;
    last_read_.setInterval(kReadWaitMs);
    last_read_.setEnabled(true);
}

void SlaveTable::read_answered(int slave) {
    if (slave == kLastSlave) release_window();
}

void SlaveTable::ReadSlaveInfo_S() {
    auto& st = app_.st;
    st.SendLength = 9;
    st.ReplyLength = 19;
    st.ComBuf.assign(9, 0);
    st.ComBuf[2] = 0x20;
    st.ComBuf[3] = static_cast<uint8_t>(st.CmdArg & 0xFF);
    st.ComBuf[4] = 1;
    // The serial reply branch is keyed by function code 0x20 alone, so serial_read_reply takes the
    // slave number from here.
    serial_pending_ = st.CmdArg;
    SendCommand(app_);
    read_sent(st.CmdArg);
}

bool SlaveTable::read_net() {
    ReadCmd(app_);
    read_sent(app_.st.CmdArg - wire::kSlaveOffsetBase);
    return true;
}

wire::Bytes SlaveTable::take_row_record() {
    SlaveInfoControls* w = window();
    // An iHandle outside the rows throws here, so build_write returns no record and the write is
    // refused.
    if (!w || iHandle < 0 || iHandle >= kSlaveRows) throw Error::subscript();
    const size_t r = at(iHandle);
    wire::SlaveRecord rec;
    rec.number = static_cast<uint8_t>(iHandle);
    rec.address = static_cast<uint8_t>(read_strict(w->txtAddr[r]->text().toStdString(), 0, 255));
    // The format byte is the list entry plus one (ModbusRTU 1, ModbusASCII 2); text that names no
    // entry gives -1 + 1 = 0.
    rec.format = static_cast<uint8_t>(entry_shown(w->ComboCommType[r]) + 1);
    rec.type = wire::slave_type_code(w->ComboSlave[r]->currentText().toStdString());
    rec.period = static_cast<uint16_t>(read_strict(w->txtScanTime[r]->text().toStdString(), 0, 65535));
    rec.scan_no = static_cast<uint8_t>(read_strict(w->txtScanNo[r]->text().toStdString(), 0, 255));
    return wire::encode_slave_record(rec);
}

std::optional<wire::Bytes> SlaveTable::build_write(const char* where) {
    write_refused_ = false;
    // write_stays_on_top compares RequestsSent with this count after the send; an unchanged count
    // means the link refused the frame.
    sent_before_write_ = app_.st.RequestsSent;
    std::optional<wire::Bytes> record;
    app_.trap(where, [&] {
        for (int r = 0; r < kSlaveRows; ++r)
            if (SlaveChanged[at(r)]) {
                iHandle = r;
                break;
            }
        record = take_row_record();
    });
    // write_refused_ lets write_stays_on_top tell a refused record apart from a refused send.
    if (!record) write_refused_ = true;
    return record;
}

void SlaveTable::WriteSlaveInfo_S() {
    const std::optional<wire::Bytes> record = build_write("WriteSlaveInfo_S(Form1)");
    if (!record) return;
    auto& st = app_.st;
    st.SendLength = 19;
    st.ReplyLength = 19;
    st.ComBuf.assign(19, 0);
    st.ComBuf[2] = 0x21;
    std::copy(record->begin(), record->end(), st.ComBuf.begin() + 3);
    SendCommand(app_);
}

bool SlaveTable::StoreSlaveInfo() {
    const std::optional<wire::Bytes> record = build_write("StoreSlaveInfo(Form1)");
    if (!record) return false;
    app_.st.NetTxData = *record;
    return true;
}

void SlaveTable::write_not_sent(const QString& status) {
    // After the executor's progress text, so the engineer sees why nothing went out.
    app_.set_status(status);
    // The row waits for the engineer: no reply is awaited, and the writes that the same
    // "写入" queued below this one go with it instead of failing in turn.
    resume_executor(app_);
    auto& st = app_.st;
    const int16_t id = top_cmd(st);
    while (st.CmdTop > 1 && st.CmdQueue[at(st.CmdTop - 1)] == id) --st.CmdTop;
    offer_write();
}

bool SlaveTable::write_stays_on_top() {
    enable_window();
    if (write_refused_) {
        write_refused_ = false;
        write_not_sent(iHandle >= 0 ? QStringLiteral("%1号从设备的数据无效，未写入").arg(iHandle)
                                    : QStringLiteral("无可写入的从设备"));
        return false;
    }
    // The port or the socket refused the write (a cable out): the row keeps its mark.
    if (app_.st.RequestsSent == sent_before_write_) {
        write_not_sent(QStringLiteral("%1号从设备的数据未能发出，未写入").arg(iHandle));
        return false;
    }
    // Only a write that went out clears its row's mark. For example, with rows 2 and 5 marked,
    // after row 2 is sent row 5 keeps the write on the stack and the next build sends it.
    if (iHandle >= 0 && iHandle < kSlaveRows) SlaveChanged[at(iHandle)] = false;
    if (SlaveInfoControls* w = window())
        for (int j = 0; j < kSlaveRows; ++j)
            if (!SlaveChanged[at(j)]) set_back_color(w->Label6[at(j)], kNeutral);
    for (bool changed : SlaveChanged)
        if (changed) return true;
    return false;
}

void SlaveTable::DistributeSlaveInfo(wire::ByteView record, int row) {
    const wire::SlaveRecord rec = wire::decode_slave_record(record);
    // The record is decoded before the row check; a row outside 0..15, such as -1 after a dropped
    // queue, fills nothing.
    if (row < 0 || row >= kSlaveRows) return;
    SlaveInfoControls* w = load_window();
    const size_t r = at(row);
    // A row that holds a record keeps it: a second read of the table drops its records.
    if (!w->txtAddr[r]->text().isEmpty()) return;
    w->txtAddr[r]->setText(QString::number(rec.address));
    // This is the inverse of the write's format + 1: byte 1 selects ModbusRTU and byte 0 selects
    // index -1.
    set_list_index(w->ComboCommType[r], rec.format - 1);
    if (const auto entry = wire::slave_type_entry(rec.type))
        set_list_index(w->ComboSlave[r], *entry);
    else
        w->ComboSlave[r]->setEditText(QStringLiteral("错误！"));
    w->txtScanTime[r]->setText(QString::number(rec.period));
    w->txtScanNo[r]->setText(QString::number(rec.scan_no));
}

void SlaveTable::record_arrived(wire::ByteView record, int slave) {
    stop_check_timer();
    read_answered(slave);
    DistributeSlaveInfo(record, slave);
}

void SlaveTable::serial_read_reply(const wire::Bytes& frame) {
    // The pending number is read and cleared before anything else, so a second reply with no read
    // behind it becomes slave -1 and fills nothing.
    const int slave = serial_pending_;
    serial_pending_ = -1;
    resume_executor(app_);
    app_.set_status(QStringLiteral("读从设备信息成功"));
    record_arrived(wire::frame_payload(frame), slave);
}

void SlaveTable::net_read_reply(const wire::Bytes& datagram) {
    // The reply answers the read it was dispatched by: its offset names the slave.
    const int slave = app_.st.LastReadRequest.offset - wire::kSlaveOffsetBase;
    resume_executor(app_);
    app_.set_status(QStringLiteral("读从设备配置信息成功"));
    record_arrived(wire::reply_payload(datagram), slave);
}

std::shared_ptr<SlaveTable> install_slave_table(App& app, SlaveTable::WindowFactory make_window) {
    auto table = std::make_shared<SlaveTable>(app, std::move(make_window));
    // Each lambda holds a copy of the shared_ptr, so the table lives as long as App keeps any of
    // them.
    app.serial_builders[sop::OpReadSlaveInfo] = [table](App&) { table->ReadSlaveInfo_S(); };
    app.serial_builders[sop::OpWriteSlaveInfo] = [table](App&) { table->WriteSlaveInfo_S(); };
    app.net_builders[nop::OpReadSlaveInfo] = [table](App&) { return table->read_net(); };
    app.net_builders[nop::OpWriteSlaveInfo] = [table](App&) { return table->StoreSlaveInfo(); };
    // After each write, the stay test decides whether the write stays on the stack for the next
    // marked row.
    app.serial_stays[sop::OpWriteSlaveInfo] = [table](App&) { return table->write_stays_on_top(); };
    app.net_stays[nop::OpWriteSlaveInfo] = [table](App&) { return table->write_stays_on_top(); };
    app.hooks.queued_commands_dropped = [table] { table->queue_dropped(); };
    app.st.CmdDropWatchers.push_back([table](std::span<const int16_t> ids) { table->entries_dropped(ids); });
    app.serial_branches[0x20] = [table](App&, const wire::Bytes& frame) { table->serial_read_reply(frame); };
    // A write reply carries no record; marks are handled by write_stays_on_top, so the reply only
    // resumes and reports.
    app.serial_branches[0x21] = [](App& a, const wire::Bytes&) {
        resume_executor(a);
        a.set_status(QStringLiteral("写从设备信息成功"));
    };
    app.net_branches[NetKey{false, 10003, 14}] = [table](App&, const wire::Bytes& d) { table->net_read_reply(d); };
    app.net_branches[NetKey{true, 10003, 17}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写从设备信息成功"));
        resume_executor(a);
    };
    return table;
}

}  // namespace mxa
