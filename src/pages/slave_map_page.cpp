/*
 * Shows and writes the slave forwarding map. OnReadSlave writes each slave's start and end address
 * into its boxes, building the page hidden if needed, and WriteSlave reads them back under
 * page_write as serial function 0x43. The read and write buttons only queue their operation.
 */
#include "pages/slave_map_page.h"

#include <QLineEdit>

#include "core/app.h"
#include "core/operation_ids.h"
#include "pages/page_book.h"
#include "pages/page_common.h"

namespace mxa {

void bt_readSlave_Click(App& app) {
    app.trap("bt_readSlave_Click(Form_Resend_Slave)", [&] { push_page_op(app, sop::OpReadResendSlave); });
}

void bt_writeSlave_Click(App& app) {
    app.trap("bt_writeSlave_Click(Form_Resend_Slave)", [&] { push_page_op(app, sop::OpWriteResendSlave); });
}

void OnReadSlave(App&, PageBook& book, const wire::SlaveMapBlock& block) {
    SlaveMapControls& c = book.slave.ensure();
    for (size_t s = 0; s < wire::kSlaveMapSlaves; ++s) {
        c.txt_start[s]->setText(number_text(block.start[s]));
        c.txt_end[s]->setText(number_text(block.end[s]));
    }
}

bool WriteSlave(App& app, PageBook& book) {
    return page_write(app, "WriteSlave(Form_Resend_Slave)", QStringLiteral("从设备转发映射表"), 0x43, [&] {
        const SlaveMapControls& c = book.slave.ensure();
        wire::SlaveMapBlock block;
        // An address is 16 bits: a larger one is refused rather than cut to its low bits.
        for (size_t s = 0; s < wire::kSlaveMapSlaves; ++s) {
            block.start[s] = static_cast<uint16_t>(box_number(c.txt_start[s], 0, 65535));
            block.end[s] = static_cast<uint16_t>(box_number(c.txt_end[s], 0, 65535));
        }
        return wire::encode_slave_map(block);
    });
}

}  // namespace mxa
