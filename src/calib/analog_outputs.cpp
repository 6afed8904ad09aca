#include "calib/analog_outputs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "calib/ao_scaling.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/number_text.h"
#include "wire/output_blocks.h"

namespace mxa {

namespace {

static_assert(sop::OpWriteAo == nop::OpWriteAo && sop::OpReadDiDo == nop::OpReadDiDo);

// The value of a set box, or nothing after the range message (focus in the box). A text
// that is no number throws (the handler's trap logs it).
std::optional<double> set_value(App& app, QLineEdit* box) {
    const std::string text = box->text().trimmed().toStdString();
    if (!text.empty()) {
        const std::optional<double> v = parse_number(text);
        if (!v) throw Error::type_mismatch();
        if (*v >= -20 && *v <= 20) return v;
    }
    app.dialogs.MsgBox(QStringLiteral("数值范围为-20～20之间"), MsgButtons::Ok, MsgIcon::None, app.title);
    set_focus(box);
    return std::nullopt;
}

// The write runs first, its read-back right after.
void push_write_and_read_back(App& app) {
    push_cmd(app.st, sop::OpReadDiDo);
    push_cmd(app.st, sop::OpWriteAo);
}

}  // namespace

void cmdSetAO_Click(App& app) {
    app.trap("cmdSetAO_Click(Form1)", [&] {
        for (size_t i = 0; i < app.f.txtAQ_Set.size(); ++i) {
            const std::optional<double> v = set_value(app, app.f.txtAQ_Set[i]);
            if (!v) return;
            app.st.AOSetValue[i] = *v;
        }
        push_write_and_read_back(app);
    });
}

void Cmd_AQ_Unit_Click(App& app) {
    app.trap("Cmd_AQ_Unit_Click(Form1)", [&] {
        const std::optional<double> v = set_value(app, app.f.txtAQ_Set[0]);
        if (!v) return;
        const QString text = QString::number(*v, 'g', QLocale::FloatingPointShortest);
        for (size_t i = 0; i < app.f.txtAQ_Set.size(); ++i) {
            app.f.txtAQ_Set[i]->setText(text);
            app.st.AOSetValue[i] = *v;
        }
        push_write_and_read_back(app);
    });
}

bool WriteAO(App& app) {
    return app.trap("WriteAO(Form1)", [&] {
        auto& st = app.st;
        for (size_t i = 0; i < st.AORaw.size(); ++i) {
            // An output whose type list has no selection keeps the code it has.
            if (const std::optional<uint16_t> code = ao_write_code(app.f.ComboType2[i]->currentIndex(), st.AOSetValue[i]))
                st.AORaw[i] = *code;
        }
        const wire::Bytes block = wire::encode_ao_values(st.AORaw);
        if (app.serial_link_selected())
            send_serial_request(app, 0x10, block, 23);
        else
            send_net_write(app, block);
    });
}

}  // namespace mxa
