// The engineering calibration values of the 8 AI channels (prjTxt 0..7, the row "工程校准"):
// read on both links, checked and written from the boxes when the write is built, read
// back after every write.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

// Serial builder of OpWritePrjval and network builder (it sends through WriteCmd once
// all eight boxes pass the checks; a refused box shows its message and sends nothing).
void SetPrjval(App& app);
bool StorPrj(App& app);

// Serial replies 0x12 (values read) and 0x11 (written); network read reply of 10003/4.
void serial_prjval_reply(App& app, const wire::Bytes& frame);
void serial_prjval_written(App& app, const wire::Bytes& frame);
void DistriPrj(App& app, const wire::Bytes& datagram);

// "校  准": the write, then the read-back below it.
void cmdWriteprj_Click(App& app);

}  // namespace mxa
