#include "params/serial_number.h"

#include <QDateEdit>
#include <QLineEdit>

#include <optional>

#include "core/app.h"
#include "wire/number_text.h"

namespace mxa {

QString serial_prefix(uint8_t device_type) {
    switch (device_type) {
        case 1: return QStringLiteral("87");
        case 2: return QStringLiteral("85");
        case 3: return QStringLiteral("92");
        case 4:
        case 5: return QStringLiteral("90");
        case 6: return QStringLiteral("96");
        case 7: return QStringLiteral("95");
        case 12: return QStringLiteral("101");
        default: return QStringLiteral("87");
    }
}

QString compose_serial_number(uint8_t device_type, int year, int month, int day, const QString& series_text) {
    return serial_prefix(device_type) + QString::number(year) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + series_text.right(4).rightJustified(4, QLatin1Char('0'));
}

QString compose_device_id(uint8_t device_type, const QString& serial_number) {
    const bool with_02 = device_type == 3 || device_type == 4 || device_type == 5 || device_type == 12;
    const int width = with_02 ? 30 : 32;
    const QString digits = serial_number.rightJustified(width, QLatin1Char('0'));
    return with_02 ? QStringLiteral("02") + digits : digits;
}

namespace {

// The name the decoder shows for a prefix; nothing for a 15-character number whose
// prefix it does not know (the type name stays).
std::optional<QString> decoded_type_name(const QString& prefix) {
    if (prefix.size() == 2) {
        if (prefix == QLatin1String("87")) return QStringLiteral("MXA1500");
        if (prefix == QLatin1String("85")) return QStringLiteral("KVR1500");
        if (prefix == QLatin1String("92")) return QStringLiteral("MXA2500");
        if (prefix == QLatin1String("90")) return QStringLiteral("MXA6700/MXA6500");
        // Paired as the composer pairs them: type 7 gets 95, type 6 gets 96.
        if (prefix == QLatin1String("95")) return QStringLiteral("MXA8000");
        if (prefix == QLatin1String("96")) return QStringLiteral("UYE8000");
        return QStringLiteral("未编制设备,无法识别");
    }
    if (prefix == QLatin1String("101")) return QStringLiteral("MXA4500");
    if (prefix == QLatin1String("115")) return QStringLiteral("FOP4500");
    return std::nullopt;
}

int date_part(const QString& text) {
    return static_cast<int>(read_strict(text.toStdString(), -32768, 32767));
}

}  // namespace

void lblNUM_Change(App& app) {
    app.trap("lblNUM_Change(Form1)", [&] {
        auto& f = app.f;
        const QString number = f.lblNUM->text();
        if (number.size() != 14 && number.size() != 15) return;
        const int p = number.size() == 14 ? 2 : 3;
        if (const auto name = decoded_type_name(number.left(p))) f.txtDeviceType->setText(*name);
        const QString series = number.mid(p + 8, 4);
        // A longer series whose last four digits the number carries stays whole: the next
        // parameter write must not cut the device's series.
        const QString shown = f.txtSeries->text().trimmed();
        if (!(shown.size() > 4 && shown.right(4) == series && is_number(shown.toStdString())))
            f.txtSeries->setText(series);
        // Year, month, day in turn, each converted and checked as it is set: a bad month
        // leaves the year set.
        QDate date = f.datePicker->date();
        auto set = [&](int y, int m, int d) {
            const QDate next(y, m, std::min(d, QDate(y, m, 1).daysInMonth()));
            if (!next.isValid() || next < f.datePicker->minimumDate() || next > f.datePicker->maximumDate())
                throw Error::invalid_property();
            f.datePicker->setDate(next);
            date = next;
        };
        set(date_part(number.mid(p, 4)), date.month(), date.day());
        const int month = date_part(number.mid(p + 4, 2));
        if (month < 1 || month > 12) throw Error::invalid_property();
        set(date.year(), month, date.day());
        const int day = date_part(number.mid(p + 6, 2));
        if (day < 1 || day > date.daysInMonth()) throw Error::invalid_property();
        set(date.year(), date.month(), day);
    });
}

}  // namespace mxa
