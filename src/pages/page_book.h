// The five configuration pages of the program and what the control-information page
// keeps between its read and its write for the whole run.
#pragma once

#include "pages/ctrl_page.h"
#include "pages/page_slot.h"
#include "pages/resend_page.h"
#include "pages/rongyu_page.h"
#include "pages/slave_map_page.h"
#include "pages/sm_page.h"
#include "wire/page_blocks.h"

namespace mxa {

struct PageBook {
    PageSlot<CtrlControls> ctrl;
    PageSlot<SmControls> sm;
    PageSlot<ResendControls> resend;
    PageSlot<SlaveMapControls> slave;
    PageSlot<RongyuControls> rongyu;

    // The control-information block of the last read (zeros before any): it holds
    // FbdCheckCode (4..13) and QAQMask (16..23), and the write lays the page's fields
    // over it, so what the page cannot show goes back to the device as it came.
    wire::Bytes LastCtrlBlock = wire::Bytes(wire::kCtrlInfoLength, 0);
};

}  // namespace mxa
