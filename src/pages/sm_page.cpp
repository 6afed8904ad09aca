/*
 * The SM area page's handlers: loading writes each label's caption and clears its box, the read
 * and write buttons queue their page operations, a read reply fills every box, and the write
 * builds an SmBlock from the boxes through page_write.
 */
#include "pages/sm_page.h"

#include <QLabel>
#include <QLineEdit>

#include "core/app.h"
#include "core/operation_ids.h"
#include "pages/page_book.h"
#include "pages/page_common.h"

namespace mxa {

// Label i = 0 gives "SMD256", i = 127 gives "SMD510".
QString sm_label(size_t i) { return QStringLiteral("SMD") + QString::number(256 + 2 * i); }

void Form_SM_Load(SmControls& c) {
    for (size_t i = 0; i < wire::kSmValues; ++i) {
        c.lb_sm[i]->setText(sm_label(i));
        c.txt_sm[i]->clear();
    }
}

void bt_readSM_Click(App& app) {
    app.trap("bt_readSM_Click(Form_SM)", [&] { push_page_op(app, sop::OpReadSm); });
}

void bt_writeSM_Click(App& app) {
    app.trap("bt_writeSM_Click(Form_SM)", [&] { push_page_op(app, sop::OpWriteSm); });
}

void OnReadSM(App&, PageBook& book, const wire::SmBlock& block) {
    SmControls& c = book.sm.ensure();
    for (size_t i = 0; i < wire::kSmValues; ++i) c.txt_sm[i]->setText(number_text(block[i]));
}

bool WriteSM(App& app, PageBook& book) {
    return page_write(app, "WriteSM(Form_SM)", QStringLiteral("SM区信息"), 0x4A, [&] {
        const SmControls& c = book.sm.ensure();
        wire::SmBlock block{};
        for (size_t i = 0; i < wire::kSmValues; ++i)
            block[i] = static_cast<int32_t>(box_number(c.txt_sm[i], INT32_MIN, INT32_MAX));
        return wire::encode_sm(block);
    });
}

}  // namespace mxa
