// The zero and full-scale points of the 8 AI channels on both links: the writers take
// the grid's zero row (ChnlDis 11..18) or full-scale row (ChnlDis 22..29) as they stand
// when the request is built; the readers fill the row and ZeroData / FullData.
#pragma once

#include <cstdint>

#include "wire/bytes.h"

namespace mxa {

class App;

// A cell's text as a point: blanks around it allowed, a fraction rounded half to even;
// an empty text or one that is no number throws Error(13), a value outside the signed
// 32-bit range Error(6).
int32_t cell_to_point(App& app, int cell);

// Serial builders of OpWriteZero / OpWriteFull: a cell that does not convert ends the
// builder (logged) before anything is sent; the earlier channels' entries stand.
void SetZero(App& app);
void SetFull(App& app);

// Network payload builders of the same operations: true when all eight cells converted
// and NetTxData holds the whole 44-byte block.
bool StoreZeroPoint(App& app);
bool StoreFullPoint(App& app);

// Serial replies 0x02 / 0x03 (points read) and 0x06 / 0x07 (written).
void serial_zero_reply(App& app, const wire::Bytes& frame);
void serial_full_reply(App& app, const wire::Bytes& frame);
void serial_zero_written(App& app, const wire::Bytes& frame);
void serial_full_written(App& app, const wire::Bytes& frame);

// Network read replies of 10003/2 and /3.
void DistributeZero(App& app, const wire::Bytes& datagram);
void DistributeFull(App& app, const wire::Bytes& datagram);

}  // namespace mxa
