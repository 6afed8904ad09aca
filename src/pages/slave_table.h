// The slave-device table: " 查看从设备" and its sixteen reads, the records placed into the
// rows of SlaveInfoForm, the change rule and row marks, "写入" with the builders of the
// record writes on both links, "退出", the close of the window and the read time-out.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "pages/slave_controls.h"
#include "platform/timer.h"
#include "wire/bytes.h"
#include "wire/slave_record.h"

namespace mxa {

class App;

class SlaveTable {
public:
    // Creates the window SlaveInfoForm with its controls (not shown); the table runs
    // Form_Load on it, and the window calls Form_Unload when it is closed.
    using WindowFactory = std::function<SlaveInfoControls*(SlaveTable&)>;

    SlaveTable(App& app, WindowFactory make_window);

    // The window's controls; nullptr while the window is not loaded.
    SlaveInfoControls* window() const;

    void btSlaveShow_Click();

    // The window's own events.
    enum class Column { Addr, Slave, CommType, ScanTime, ScanNo };
    void Form_Load();
    // The change rule of control column c of row r: a change by the program fills the
    // control, any later change marks the row.
    void row_changed(int r, Column c);
    void Command1_Click();
    void Command2_Click();
    void CheckTimer_Timer();
    void Form_Unload();
    // The executor stopped with reads or writes of the table still queued (the connection
    // stop, the choice or the loss of a device): they do not go out, so the window is
    // released as the last read's reply releases it, and the read time-out is stopped.
    void queue_dropped();
    // A replacement or emptying of the command stack discarded the entries ids: when reads
    // or writes of the table are among them, the window is released as by queue_dropped;
    // a read already sent still fills its row when its reply comes.
    void entries_dropped(std::span<const int16_t> ids);

    // Builders, the executor's rule for the writes, reply branches.
    void ReadSlaveInfo_S();
    bool read_net();
    void WriteSlaveInfo_S();
    bool StoreSlaveInfo();
    bool write_stays_on_top();
    void serial_read_reply(const wire::Bytes& frame);
    void net_read_reply(const wire::Bytes& datagram);

    // The record of slave `row` into that row of the window (loaded if need be, not shown).
    void DistributeSlaveInfo(wire::ByteView record, int row);

    std::array<bool, kSlaveRows> SlaveChanged{};
    int iHandle = -1;

private:
    SlaveInfoControls* load_window();
    void clear_rows();
    void show_main_window();
    void enable_window();
    // The wait for the last read over: the window enabled.
    void release_window();
    // "写入" enabled while a row is marked: the writes of the marked rows ended unsent.
    void offer_write();
    // The table's queued operations will not run: the read time-out stopped, the window
    // released and "写入" offered.
    void let_go();
    void stop_check_timer();
    // The record of row iHandle, from its boxes; throws when a box does not convert.
    wire::Bytes take_row_record();
    // Chooses the row (iHandle) and builds its record; nothing when the row is refused
    // (logged under where, shown in the status line). The row's mark is cleared only once
    // its write has gone out (write_stays_on_top).
    std::optional<wire::Bytes> build_write(const char* where);
    // The write's end without a reply to wait for: the status text, the writes queued
    // with it taken off the stack, the window and "写入" offered again.
    void write_not_sent(const QString& status);
    void read_sent(int slave);
    void read_answered(int slave);
    // A record read on either link: the time-out stopped, then the record into its row.
    void record_arrived(wire::ByteView record, int slave);

    App& app_;
    WindowFactory make_window_;
    SlaveInfoControls* controls_ = nullptr;
    QPointer<QWidget> form_;
    bool clearing_ = false;
    bool write_refused_ = false;
    // RequestsSent when the last write was built: the write went out when it has moved.
    uint32_t sent_before_write_ = 0;
    // The slave number of the serial read waiting for its reply (-1: none).
    int serial_pending_ = -1;
    // Runs from the send of the last read of the table until its reply or its time-out,
    // then enables the window whatever came of the other reads.
    Timer last_read_{QStringLiteral("LastSlaveRead"), 0, false};
};

// Puts the slave table's builders, reply branches and write rule into the application.
std::shared_ptr<SlaveTable> install_slave_table(App& app, SlaveTable::WindowFactory make_window);

}  // namespace mxa
