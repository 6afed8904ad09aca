// The device's identity, DeviceID and PD_Tag: their bytes in the code page, the serial
// identity read and write (function codes 0x15, 0x16) and the network read-modify-write
// of the device description (10010/2 read, 10010/1 write).
#pragma once

#include <QString>
#include <optional>

#include "wire/bytes.h"
#include "wire/identity_block.h"

namespace mxa {

class App;
class CodePage;

// The DeviceID bytes of a text: the low byte of each of its first 32 UTF-16 code units.
wire::Bytes device_id_bytes(const QString& text);

// The PD_Tag bytes of a text's first 32 characters, without fill: an ASCII character as
// its one byte, any other through the code page with as many bytes as the code page
// gives it. A character the code page cannot hold is refused rather than replaced.
struct PdTagBytes {
    enum class Problem { None, TooLong, NotInCodePage };
    wire::Bytes bytes;
    Problem problem = Problem::None;
    QString refused;  // the character the code page cannot hold
};
PdTagBytes encode_pd_tag(const CodePage& cp, const QString& text);

// The PD_Tag bytes a write sends, without fill: a character the code page cannot hold is
// refused with a message (nothing); a tag needing more than 32 bytes throws.
std::optional<wire::Bytes> pd_tag_for_write(App& app, const QString& text);

// An identity field as text: converted whole up to its first zero byte, trailing fill
// kept, so a field read and written back is the same 32 bytes.
QString identity_field_text(const CodePage& cp, const wire::IdentityField& field);

// Builders: SetPdtag the serial write (fc 0x16); StorePDTag the network write payload
// over the record the pre-read brought (true when it is complete).
void SetPdtag(App& app);
bool StorePDTag(App& app);

// Shows the PD_Tag of the device description last read (DevDescripBuf).
void DistributePDTagandDeviceID(App& app);

// Reply branches.
void serial_pdtag_read_reply(App& app, const wire::Bytes& frame);
void serial_pdtag_write_reply(App& app, const wire::Bytes& frame);
void net_devdescrip_read_reply(App& app, const wire::Bytes& datagram);
void net_devdescrip_write_reply(App& app, const wire::Bytes& datagram);

void install_identity(App& app);

}  // namespace mxa
