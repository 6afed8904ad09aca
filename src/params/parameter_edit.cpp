/*
 * Builds a new SysInfo record from the window's controls. ChangeParameter copies the current
 * record, overwrites the fields the user may edit, and stores the copy back only if every checked
 * conversion succeeded. The field wrapper turns an Error into a FieldError naming the field, and
 * that name is logged and returned. Fields read through take_if_number are skipped silently
 * instead when their text is not a number in range.
 */
#include "params/parameter_edit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

#include "core/app.h"
#include "params/port_settings.h"
#include "wire/number_text.h"

namespace mxa {

namespace {

// A conversion that failed, with the field it failed on.
struct FieldError {
    QString field;
    Error error;
};

std::string text_of(const QLineEdit* box) { return box->text().toStdString(); }

template <class F>
auto field(const char* name, F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const Error& e) {
        throw FieldError{QString::fromUtf8(name), e};
    }
}

// A 16-bit field taken only when its text is a number within 0..max.
template <class T>
void take_if_number(const QLineEdit* box, T& target, int32_t max) {
    const std::string text = text_of(box);
    // Non-numbers, conversion errors and out-of-range values all leave target at its old value and
    // raise nothing.
    if (!is_number(text)) return;
    int32_t v = 0;
    try {
        v = read_lenient(text);
    } catch (const Error&) {
        return;
    }
    if (v >= 0 && v <= max) target = static_cast<T>(v);
}

}  // namespace

std::optional<QString> ChangeParameter(App& app) {
    auto& f = app.f;
    // Working on a copy is what leaves the stored record untouched when a later field fails.
    SysInfoRec r = app.st.SysInfo;
    bool ms_reset = false;
    try {
        const int32_t m = field("模块地址", [&] { return read_lenient(text_of(f.txtModuleAddr)); });
        const int32_t s = field("序列号", [&] { return read_lenient(text_of(f.txtSeries)); });
        // C++ % keeps the dividend's sign: -1 % 256 is -1 and is refused, while 300 becomes 44.
        if (m % 256 < 0) throw FieldError{QStringLiteral("模块地址"), Error::overflow()};
        r.ModuleAddr = static_cast<uint8_t>(m % 256);
        // The remainder is stored as it is: 70000 gives 4464, and a negative series keeps its
        // sign.
        r.Series = s % 65536;

        for (size_t i = 0; i < 4; ++i)
            r.IP[i] = static_cast<uint8_t>(field("IP地址", [&] { return read_strict(text_of(f.txtIp[i]), 0, 255); }));

        for (size_t p = 0; p < 2; ++p) {
            PortPositions pos;
            pos.parity = f.Combo6[p]->currentIndex();
            pos.data_bits = f.Combo7[p]->currentIndex();
            pos.stop_bits = f.Combo8[p]->currentIndex();
            pos.baud = f.Combo9[p]->currentIndex();
            pos.protocol = f.Combo10[p]->currentIndex();
            r.ComCfg[p] = compose_port_cfg(pos, r.ComCfg[p]);
        }

        const int64_t debounce =
            field("DI防抖时间", [&] { return read_strict(text_of(f.txtDIPrevent), INT32_MIN, INT32_MAX); });
        // Only the low 16 bits are kept, low byte first: 300 gives {0x2C, 0x01}.
        r.DIPrevent = {static_cast<uint8_t>(debounce & 0xFF), static_cast<uint8_t>((debounce >> 8) & 0xFF)};
        r.TempComp = static_cast<int16_t>(field("冷校准", [&] { return read_strict(text_of(f.txtTempComp), -32768, 32767); }));

        // NO clears bits 0x44 with mask 0xBB and YES sets them; with no selection the flags keep
        // their old value.
        if (f.ComboCold->currentIndex() == 0) r.ColdFlags &= 0xBB;
        if (f.ComboCold->currentIndex() == 1) r.ColdFlags |= 0x44;

        int year = f.datePicker->date().year();
        // A year outside 1..3000 is stored as 1900; the year goes low byte first, so 2024 (0x7E8)
        // is {0xE8, 0x07}.
        if (year < 1 || year > 3000) year = 1900;
        r.ProdYear = {static_cast<uint8_t>(year & 0xFF), static_cast<uint8_t>(year >> 8)};
        const QDate d = f.datePicker->date();
        const QTime t = f.timePicker->time();
        r.ProdTime = {static_cast<uint8_t>(d.month()), static_cast<uint8_t>(d.day()), static_cast<uint8_t>(t.hour()),
                      static_cast<uint8_t>(t.minute()), static_cast<uint8_t>(t.second())};

        // If either master/slave list has no selection, both bytes become 0; the lists are moved
        // to position 0 only after the record is stored.
        if (f.ComboMS[0]->currentIndex() < 0 || f.ComboMS[1]->currentIndex() < 0) {
            ms_reset = true;
            r.MasterSlave = {0, 0};
        } else {
            r.MasterSlave = {static_cast<uint8_t>(f.ComboMS[0]->currentIndex()),
                             static_cast<uint8_t>(f.ComboMS[1]->currentIndex())};
        }

        take_if_number(f.uPortTxt, r.UdpPort, 65535);
        take_if_number(f.cpuTxt, r.CpuType, 65535);
        take_if_number(f.txtSubErr, r.SubErr, 255);
        take_if_number(f.txtSubcommIntv, r.SubcommIntv, 65535);
        take_if_number(f.txtSubWaitTime, r.SubWaitTime, 65535);
        take_if_number(f.ScanCtrl, r.ScanCtrl, 65535);
        take_if_number(f.ScanInterval, r.ScanInterval, 65535);

        for (size_t p = 0; p < 2; ++p) {
            const int32_t v = field("数据包间隔", [&] { return read_lenient(text_of(f.txt_RSDataTime[p])); });
            // Unlike the take_if_number fields, an interval outside a byte aborts the whole
            // update.
            if (v < 0 || v > 255) throw FieldError{QStringLiteral("数据包间隔"), Error::overflow()};
            r.RSDataTime[p] = static_cast<uint8_t>(v);
        }
    } catch (const FieldError& e) {
        app.log.write(QString::fromStdString(e.error.description()), QStringLiteral("ChangeParameter(Form1)"));
        return e.field;
    }
    app.st.SysInfo = r;
    if (ms_reset)
        for (QComboBox* box : f.ComboMS) box->setCurrentIndex(0);
    return std::nullopt;
}

}  // namespace mxa
