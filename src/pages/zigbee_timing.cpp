#include "pages/zigbee_timing.h"

#include <limits>

#include "wire/conversions.h"
#include "wire/number_text.h"

namespace mxa {

namespace {

// The text as a 32-bit whole number (blanks around it allowed, a fraction rounded half
// to even); nothing for a text that is no number or beyond the 32-bit range.
std::optional<int32_t> whole(const QString& text) {
    const std::optional<double> v = parse_number(text.toStdString());
    if (!v) return std::nullopt;
    const double r = round_half_even(*v);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(r);
}

// An empty box counts as 0 at "确定", like the read-interval box which shows it.
int32_t value_or_zero(const QString& text) { return whole(text).value_or(0); }

}  // namespace

TimingBoxCheck check_timing_box(int box, const QString& text) {
    const bool interval = box <= 1;
    QString t = text;
    TimingBoxCheck out;
    if (box == 0) {
        t = text.trimmed();
        if (t.isEmpty()) t = QStringLiteral("0");
        if (t != text) out.replacement = t;
    } else if (t.isEmpty()) {
        return out;  // the user is retyping; "确定" counts it as 0
    }
    const std::optional<int32_t> v = whole(t);
    if (v && *v >= 0 && *v <= 65535) return out;
    out.message = interval ? QStringLiteral("该数据不合法，请重新输入。该值至少为50")
                           : QStringLiteral("该数据不合法，请重新输入");
    out.replacement = interval ? QStringLiteral("50") : QStringLiteral("0");
    return out;
}

ZigbeeTimingTexts timing_texts(const wire::ZigbeeParamBlock& z) {
    return {QString::number(z.ZigbeeReadInterval), QString::number(z.ZigbeeWriteInterval),
            QString::number(z.ZigbeeMaxWait), QString::number(z.ZigbeeSelfCheckTime)};
}

std::optional<QString> timing_refusal(const ZigbeeTimingTexts& t) {
    if (value_or_zero(t[0]) < 50) return QStringLiteral("读时间间隔不合法，请重新输入。该值至少为50");
    if (value_or_zero(t[1]) < 50) return QStringLiteral("写时间间隔不合法，请重新输入。该值至少为50");
    if (value_or_zero(t[2]) == 0) return QStringLiteral("最大等待时间不能为0，请重新输入");
    if (value_or_zero(t[3]) == 0) return QStringLiteral("在线自检时间不能为0，请重新输入");
    return std::nullopt;
}

ZigbeeTiming timing_values(const ZigbeeTimingTexts& t) {
    const auto low16 = [](const QString& text) { return static_cast<uint16_t>(Long2Int(value_or_zero(text))); };
    return {low16(t[0]), low16(t[1]), low16(t[2]), low16(t[3])};
}

void store_timing(wire::ZigbeeParamBlock& set, const ZigbeeTiming& t) {
    set.ZigbeeReadInterval = t.read_interval;
    set.ZigbeeWriteInterval = t.write_interval;
    set.ZigbeeMaxWait = t.max_wait;
    set.ZigbeeSelfCheckTime = t.self_check_time;
}

}  // namespace mxa
