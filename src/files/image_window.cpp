/*
 * Moves parameter-image records between the main window and text. A save reads each layout item
 * through value_of, which looks the item up among line edits first, then the rate lists, then
 * other lists, then the few controls of their own kind. An import parses the text, finds each key
 * in the vocabulary and sends its value through apply, which looks the item up in the same order.
 * Text boxes carry values unchanged, and lists travel as their shown text and come back as a code
 * through Text2Code. Dates and times travel as dash-joined numbers. Each record is applied inside
 * its own trap, so a bad value stops only that record.
 */
#include "files/image_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimeEdit>

#include "core/app.h"
#include "files/param_image.h"
#include "params/sensor_types.h"
#include "platform/controls.h"

namespace mxa {

namespace {

using image::Field;

// Maps an item to its line edit, or to null for a field kept elsewhere; i picks the array element
// and single boxes ignore it. The three AI value rows share ChnlDis in blocks of 11: zero point 3
// is ChnlDis[14] and full point 3 is ChnlDis[25].
QLineEdit* text_control(Form1Controls& f, Field field, size_t i) {
    switch (field) {
        case Field::lblNUM: return f.lblNUM;
        case Field::txtSeries: return f.txtSeries;
        case Field::txtModuleAddr: return f.txtModuleAddr;
        case Field::txt_HardAddr: return f.txt_HardAddr;
        case Field::txtInnerVersion: return f.txtInnerVersion;
        case Field::txtDevID: return f.txtDevID;
        case Field::txtPD_Tag: return f.txtPD_Tag;
        case Field::txtIp: return f.txtIp[i];
        case Field::txt_MAC: return f.txt_MAC[i];
        case Field::txtCellPressure: return f.txtCellPressure;
        case Field::txtPallTime: return f.txtPallTime;
        case Field::txtTempComp: return f.txtTempComp;
        case Field::txtDIPrevent: return f.txtDIPrevent;
        case Field::uPortTxt: return f.uPortTxt;
        case Field::txtSubErr: return f.txtSubErr;
        case Field::txtSubcommIntv: return f.txtSubcommIntv;
        case Field::txtSubWaitTime: return f.txtSubWaitTime;
        case Field::ScanCtrl: return f.ScanCtrl;
        case Field::ScanInterval: return f.ScanInterval;
        case Field::prjTxt: return f.prjTxt[i];
        case Field::txt_LeiCkeck: return f.txt_LeiCkeck[i];
        case Field::LiveValue: return f.ChnlDis[i];
        case Field::ZeroPoint: return f.ChnlDis[11 + i];
        case Field::FullPoint: return f.ChnlDis[22 + i];
        case Field::txt_AIUp: return f.txt_AIUp[i];
        case Field::txt_AIDown: return f.txt_AIDown[i];
        case Field::txt_AQjust: return f.txt_AQjust[i];
        default: return nullptr;
    }
}

// Maps an item to its combo box, or to null. ComboADRate is returned here for apply; value_of
// chooses between the two rate lists before it gets here.
QComboBox* list_control(Form1Controls& f, Field field, size_t i) {
    switch (field) {
        case Field::Combo6: return f.Combo6[i];
        case Field::Combo7: return f.Combo7[i];
        case Field::Combo8: return f.Combo8[i];
        case Field::Combo9: return f.Combo9[i];
        case Field::Combo10: return f.Combo10[i];
        case Field::ComboMS: return f.ComboMS[i];
        case Field::ChnlSensor: return f.ChnlSensor[i];  // saved as its text; applied through its code
        case Field::ComboCold: return f.ComboCold;
        case Field::ComboADRate: return f.ComboADRate;
        case Field::ComboType2: return f.ComboType2[i];
        default: return nullptr;
    }
}

// Decimal numbers without leading zeros, joined by "-" (7 May 2023: "2023-5-7").
QString dashed(int a, int b, int c) {
    return QString::number(a) + QLatin1Char('-') + QString::number(b) + QLatin1Char('-') + QString::number(c);
}

// "y-m-d" or "h-m-s": three whole numbers; anything else is refused.
std::array<int, 3> three_numbers(const QString& value) {
    // A negative part or an empty part gives the wrong count: "2023-5-7" yields {2023, 5, 7},
    // while "2023--5-7" splits into four parts and is refused. Blanks around each part are
    // allowed.
    const QStringList parts = value.split(QLatin1Char('-'));
    std::array<int, 3> n{};
    if (parts.size() != 3) throw Error::type_mismatch();
    for (size_t k = 0; k < 3; ++k) {
        bool ok = false;
        n[k] = parts[static_cast<qsizetype>(k)].trimmed().toInt(&ok);
        if (!ok) throw Error::type_mismatch();
    }
    return n;
}

// Gives the value a save writes for one item, read from the window as it stands. An item that no
// branch covers yields an empty string, which record_line then writes as "0".
QString value_of(App& app, const image::ImageItem& item) {
    auto& f = app.f;
    const size_t i = static_cast<size_t>(item.index);
    // Line edits are checked first, and only the live value is trimmed of surrounding white space.
    if (QLineEdit* box = text_control(f, item.field, i))
        return item.field == Field::LiveValue ? box->text().trimmed() : box->text();
    if (item.field == Field::ComboADRate)  // the list that is not hidden
        return (f.ComboADRate->isHidden() ? f.ComboADRate1 : f.ComboADRate)->currentText();
    if (QComboBox* list = list_control(f, item.field, i)) return list->currentText();
    switch (item.field) {
        case Field::lblVersion: return f.lblVersion->text();
        case Field::datePicker: {
            const QDate d = f.datePicker->date();
            return dashed(d.year(), d.month(), d.day());
        }
        case Field::timePicker: {
            const QTime t = f.timePicker->time();
            return dashed(t.hour(), t.minute(), t.second());
        }
        case Field::cmdChnlEnable: return f.cmdChnlEnable[i]->text();
        default: return {};
    }
}

// Puts one record's value into its control, checking controls in the same order value_of reads
// them. Line edits take the text as it is. Lists and the sensor list take the code Text2Code
// gives, so a text the table lacks passes index 0.
void apply(App& app, const image::ImageItem& item, const QString& value) {
    auto& f = app.f;
    const size_t i = static_cast<size_t>(item.index);
    const std::string text = value.toStdString();
    if (QLineEdit* box = text_control(f, item.field, i)) {
        box->setText(value);
        return;
    }
    if (item.field == Field::ChnlSensor) {
        // Only the low byte of the code reaches ConvSensorType, whose result becomes the list
        // index. This channel's entry in UnshownSensorCode is then set to -1.
        const auto code = static_cast<uint8_t>(image::Text2Code(text) & 0xFF);
        set_list_index(f.ChnlSensor[i], ConvSensorType(false, code));
        app.st.UnshownSensorCode[i] = -1;
        return;
    }
    if (QComboBox* list = list_control(f, item.field, i)) {
        set_list_index(list, image::Text2Code(text));
        return;
    }
    switch (item.field) {
        case Field::lblVersion: f.lblVersion->setText(value); break;
        case Field::datePicker: {
            const auto [y, m, d] = three_numbers(value);
            const QDate date(y, m, d);
            // An impossible date, or one outside the picker's range, throws. The trap then logs
            // it, the record is not counted and the picker keeps its old date.
            if (!date.isValid() || date < f.datePicker->minimumDate() || date > f.datePicker->maximumDate())
                throw Error::type_mismatch();
            f.datePicker->setDate(date);
            break;
        }
        case Field::timePicker: {
            const auto [h, m, s] = three_numbers(value);
            const QTime time(h, m, s);
            if (!time.isValid()) throw Error::type_mismatch();
            f.timePicker->setTime(time);
            break;
        }
        case Field::cmdChnlEnable: {
            // Any text but "Disabled", in any case, enables the channel, an empty value included.
            // The flag in SysInfo and the button's look are set together.
            const bool enabled = value.compare(QStringLiteral("Disabled"), Qt::CaseInsensitive) != 0;
            app.st.SysInfo.ChnlEnable[i] = enabled ? 1 : 0;
            set_channel_enable_look(f.cmdChnlEnable[i], enabled);
            break;
        }
        // The value is kept in the state only; no control shows it, and the save's layout has no
        // record for it.
        case Field::EmployeeNo: app.st.EmployeeNo = value; break;
        default: break;
    }
}

}  // namespace

std::vector<std::pair<QString, QString>> image_records(App& app) {
    // The rate record is saved when either rate list is visible, and it then sits after the
    // cold-calibration record. The layout itself is static; only the values are read now.
    const bool with_rate = !app.f.ComboADRate->isHidden() || !app.f.ComboADRate1->isHidden();
    std::vector<std::pair<QString, QString>> out;
    for (const image::ImageItem& item : image::image_layout(with_rate)) {
        const QString key = QString::fromStdString(item.key);
        out.emplace_back(key, item.field == Field::GroupEnd ? QString() : value_of(app, item));
    }
    return out;
}

bool ApplyImageItem(App& app, const QString& key, const QString& value) {
    // The lookup runs outside the trap. The result is true only when the key is known and apply
    // threw nothing, so an unknown key gives false after an empty trap body.
    const image::ImageItem* item = image::find_key(key.toStdString());
    return app.trap("ApplyImageItem(Form1)", [&] {
        if (item) apply(app, *item, value);
    }) && item;
}

// Applies records in text order, so a key that appears twice leaves its last value in the control
// while both copies count toward the result. The count is of records applied, not of distinct
// keys.
int apply_image_text(App& app, const QString& text, const char* where) {
    int applied = 0;
    for (const image::ParsedRecord& r : image::parse_image(text.toStdString())) {
        if (r.key.empty()) {
            app.log.write(QStringLiteral("镜像记录的名称为空，已跳过"), QString::fromUtf8(where));
            continue;
        }
        if (ApplyImageItem(app, QString::fromStdString(r.key), QString::fromStdString(r.value))) ++applied;
    }
    return applied;
}

void AnalysisParam(App& app, const QString& text) {
    // Empty text ends here without a parse or a log line.
    if (text.isEmpty()) return;
    apply_image_text(app, text, "AnalysisParam(Form1)");
}

}  // namespace mxa
