// What the five configuration pages share: queuing their operations, reading numbers
// from their boxes, sending a block as a write on the selected link, and running a read
// reply (decode first, then apply) or a write routine under its error trap.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "wire/bytes.h"

class QComboBox;
class QLineEdit;

namespace mxa {

class App;

// Pushes id when the main window has a link selected; otherwise nothing.
void push_page_op(App& app, int16_t id);

// The whole text of box as a whole number within lo..hi (blanks around it allowed, a
// fraction rounded half to even); throws Error for an empty box, no number or a value
// out of range.
int64_t box_number(const QLineEdit* box, int64_t lo, int64_t hi);

// Selects code in list when the list holds it; a code it does not hold leaves the
// selection as it is.
void select_if_listed(QComboBox* list, int code);

// The selected index of list; a list with no selection throws Error.
uint8_t list_code(const QComboBox* list);

// The write routine of a page: build makes the payload from the page's controls and
// the block goes out as serial fc (frame of payload + 7 bytes, reply 7) or as NetTxData
// through WriteCmd, by the link selected now. When build fails the error-log line names
// where, nothing is sent, the status line says that the page's write was refused, and
// the executor is told not to wait for a reply. True when the request went out.
bool page_write(App& app, const char* where, const QString& caption, uint8_t fc,
                const std::function<wire::Bytes()>& build);

// A read reply of a page. The decoder runs first: a payload too short for the page is
// refused whole (error-log line, nothing shown, the wait goes on to its time-out).
// Otherwise the success text (none when empty) goes to the status line, apply fills the
// page under its error trap, and the executor resumes.
template <class Decode, class Apply>
void page_read_reply(App& app, const char* where, wire::ByteView payload, Decode decode, const QString& success,
                     Apply apply);

// Writes the success text of a write reply and resumes the executor.
void page_written(App& app, const QString& success);

// The payload of a serial reply frame or of a network reply datagram.
wire::ByteView serial_reply_payload(const wire::Bytes& frame);
wire::ByteView net_reply_payload(const wire::Bytes& datagram);

// Signed decimal text of a number, as every page shows them.
inline QString number_text(int64_t v) { return QString::number(v); }

}  // namespace mxa

#include "pages/page_common_impl.h"
