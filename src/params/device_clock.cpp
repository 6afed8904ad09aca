/*
 * Reads, writes and shows the device's real-time clock. On the serial link, one frame carries the
 * date, time and weekday. On the network link, date and time form one operation and the weekday
 * another, with the weekday kept in the SM area. Commands go onto the stack with push_cmd, and the
 * builders read the pickers through clock_from_controls only when the executor sends. Reply
 * branches move the received fields into the date picker, time picker and weekday list one at a
 * time, so an out-of-range field stops the update at that point.
 */
#include "params/device_clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QTimeEdit>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/settings_io.h"
#include "platform/controls.h"

namespace mxa {

namespace {

// Serial function codes of the clock read and write; each one also keys its reply branch, and both
// frames have the same length.
constexpr uint8_t kFcReadClock = 0x13;
constexpr uint8_t kFcWriteClock = 0x14;
constexpr size_t kClockFrameLength = 15;
// Network object of the SM area, whose head carries the weekday word.
constexpr int32_t kNetObjSmArea = 107;

// The pickers take a reply's fields one at a time: a value the control rejects raises
// an error there, and the fields after it stay as they were. A day the new month lacks
// becomes the month's last day.
void set_date(QDateEdit* box, int year, int month, int day) {
    // The day is clamped before the date is built: a picker at 31 Jan that receives month 2 of
    // 2023 becomes 28 Feb 2023.
    const QDate next(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
    if (!next.isValid() || next < box->minimumDate() || next > box->maximumDate()) throw Error::invalid_property();
    box->setDate(next);
}

// A date from the device keeps the weekday the device reported: its change event, which
// applies the weekday rule, is held while the reply sets the picker.
void apply_date(App& app, const wire::ClockBlock& c) {
    QDateEdit* box = app.f.clkDate;
    // The blocker lasts until the function returns, so none of the three setDate calls runs
    // clkDate_Change.
    const QSignalBlocker quiet(box);
    // The year is set first, keeping the picker's month and day: a picker at 29 Feb 2024 that
    // receives year 2023 becomes 28 Feb 2023.
    set_date(box, c.year, box->date().month(), box->date().day());
    if (c.month < 1 || c.month > 12) throw Error::invalid_property();
    set_date(box, box->date().year(), c.month, box->date().day());
    // The day is checked against the month just set, so day 31 with month 4 throws instead of
    // being clamped.
    if (c.day < 1 || c.day > box->date().daysInMonth()) throw Error::invalid_property();
    set_date(box, box->date().year(), box->date().month(), c.day);
}

void apply_time(App& app, const wire::ClockBlock& c) {
    QTimeEdit* box = app.f.clkTime;
    const QTime t = box->time();
    // Each field is range-checked before it is set, and the fields not yet reached keep the
    // picker's old values, so a failure leaves a valid mixed time.
    if (c.hour > 23) throw Error::invalid_property();
    box->setTime(QTime(c.hour, t.minute(), t.second()));
    if (c.minute > 59) throw Error::invalid_property();
    box->setTime(QTime(c.hour, c.minute, t.second()));
    if (c.second > 59) throw Error::invalid_property();
    box->setTime(QTime(c.hour, c.minute, c.second));
}

// A weekday code from the device: 0 clears the selection, 1..7 select Monday..Sunday.
void apply_weekday(App& app, int code) { set_list_index(app.f.Combo_WeekDay, code - 1); }

void enable_clock_controls(App& app) {
    auto& f = app.f;
    // Only the read replies enable these controls; the serial write reply leaves them as they are.
    for (QWidget* w : std::initializer_list<QWidget*>{f.clkDate, f.clkTime, f.cmdWrclock, f.cmdReclock, f.cmdNowclock})
        w->setEnabled(true);
}

void apply_weekday_rule(App& app) {
    const QDate d = app.f.clkDate->date();
    // The weekday is computed from the picker's date and replaces whatever was selected.
    set_list_index(app.f.Combo_WeekDay,
                   wire::weekday_position(d.year(), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day())));
}

}  // namespace

wire::ClockBlock clock_from_controls(App& app) {
    const QDate d = app.f.clkDate->date();
    const QTime t = app.f.clkTime->time();
    wire::ClockBlock c;
    c.year = static_cast<int16_t>(d.year());
    c.month = static_cast<uint8_t>(d.month());
    c.day = static_cast<uint8_t>(d.day());
    c.hour = static_cast<uint8_t>(t.hour());
    c.minute = static_cast<uint8_t>(t.minute());
    c.second = static_cast<uint8_t>(t.second());
    // Index -1 (no selection) becomes code 0 through weekday_code.
    c.weekday = static_cast<uint8_t>(wire::weekday_code(app.f.Combo_WeekDay->currentIndex()));
    return c;
}

void clkDate_Change(App& app) {
    app.trap("clkDate_Change(Form1)", [&] { apply_weekday_rule(app); });
}

void cmdReclock_Click(App& app) {
    app.trap("cmdReclock_Click(Form1)", [&] {
        if (app.serial_link_selected()) {
            push_cmd(app.st, sop::OpReadClock);
        } else {
            // The weekday is read first.
            push_cmd(app.st, nop::OpReadClock);
            push_cmd(app.st, nop::OpReadWeekday);
        }
    });
}

void cmdWrclock_Click(App& app) {
    app.trap("cmdWrclock_Click(Form1)", [&] {
        if (app.serial_link_selected()) {
            // The write is pushed last so it runs first, and the clock read that follows reads
            // back what was written.
            push_cmd(app.st, sop::OpReadClock);
            push_cmd(app.st, sop::OpWriteClock);
        } else {
            // They run as weekday write, clock write, weekday read, clock read.
            for (int16_t id : {nop::OpReadClock, nop::OpReadWeekday, nop::OpWriteClock, nop::OpWriteWeekday})
                push_cmd(app.st, id);
        }
    });
}

void cmdNowclock_Click(App& app) {
    app.trap("cmdNowclock_Click(Form1)", [&] {
        const QDateTime now = QDateTime::currentDateTime();
        app.f.clkDate->setDate(now.date());
        const QTime t = now.time();
        // Milliseconds are dropped, so the picker holds whole seconds.
        app.f.clkTime->setTime(QTime(t.hour(), t.minute(), t.second()));
        // The weekday is set from the new date before the write is queued, because the builders
        // read the list only at send time.
        apply_weekday_rule(app);
        cmdWrclock_Click(app);
    });
}

void WriteClock_S(App& app) {
    app.trap("WriteClock_S(Form1)", [&] {
        send_serial_request(app, kFcWriteClock, wire::encode_serial_clock(clock_from_controls(app)), kClockFrameLength);
    });
}

void WriteClock_E(App& app) {
    app.trap("WriteClock_E(Form1)", [&] { send_net_write(app, wire::encode_net_clock(clock_from_controls(app))); });
}

void WriteWeekDay_E(App& app) {
    app.trap("WriteWeekDay_E(Form1)", [&] {
        // On the serial link the weekday travels inside the clock frame, so this builder sends
        // nothing there.
        if (!app.f.optComm[1]->isChecked()) return;
        send_net_write(app, wire::encode_weekday_word(wire::weekday_code(app.f.Combo_WeekDay->currentIndex())));
    });
}

void install_device_clock(App& app) {
    app.serial_builders[sop::OpWriteClock] = WriteClock_S;
    app.net_builders[nop::OpWriteClock] = [](App& a) {
        WriteClock_E(a);
        return true;
    };
    app.net_builders[nop::OpWriteWeekday] = [](App& a) {
        WriteWeekDay_E(a);
        return true;
    };
    app.serial_branches[kFcReadClock] = [](App& a, const wire::Bytes& frame) {
        const wire::ClockBlock c = wire::decode_serial_clock(serial_reply_payload(frame, kClockFrameLength));
        // The executor is resumed before any field is applied, so a field that throws below comes
        // after the resume.
        resume_executor(a);
        a.set_status(QStringLiteral("读实时时钟成功"));
        enable_clock_controls(a);
        apply_date(a, c);
        apply_time(a, c);
        apply_weekday(a, c.weekday);
    };
    app.serial_branches[kFcWriteClock] = [](App& a, const wire::Bytes& frame) {
        const wire::ClockBlock c = wire::decode_serial_clock(serial_reply_payload(frame, kClockFrameLength));
        resume_executor(a);
        a.set_status(QStringLiteral("写实时时钟成功"));
        // The write reply applies only the echoed date and time; the weekday list and the
        // controls' enabled state stay as they are.
        apply_date(a, c);
        apply_time(a, c);
    };
    app.net_branches[NetKey{false, 10003, 5}] = [](App& a, const wire::Bytes& datagram) {
        const wire::ClockBlock c = wire::decode_net_clock(net_reply_payload(datagram, wire::kNetClockLength));
        enable_clock_controls(a);
        a.set_status(QStringLiteral("读实时时钟成功"));
        apply_date(a, c);
        apply_time(a, c);
    };
    // The SM-area head read at offset 0 carries the weekday word.
    app.net_branches[NetKey{false, kNetObjSmArea, 0}] = [](App& a, const wire::Bytes& datagram) {
        // The required payload length reaches past the weekday word at kSmWeekdayOffset.
        const int16_t code = wire::decode_sm_weekday(
            net_reply_payload(datagram, wire::kSmWeekdayOffset + wire::kWeekdayWordLength));
        apply_weekday(a, code);
        resume_executor(a);
    };
    app.net_branches[NetKey{true, 10003, 9}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写实时时钟成功"));
        resume_executor(a);
    };
    // The reply to the weekday write only ends the wait.
    app.net_branches[NetKey{true, kNetObjSmArea, 59}] = [](App& a, const wire::Bytes&) { resume_executor(a); };
}

}  // namespace mxa
