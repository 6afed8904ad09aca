#include "calib/box_number.h"

#include "wire/error.h"
#include "wire/number_text.h"

namespace mxa {

namespace {

bool digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether the text, blanks left out as the lenient reading leaves them out, begins with
// a sign or point followed by a digit, or with a digit.
bool starts_with_number(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) ++i;
    return i < s.size() && digit(s[i]);
}

}  // namespace

int16_t leading_int16(const QString& text) {
    if (!starts_with_number(text)) throw Error::type_mismatch();
    const int32_t v = read_lenient(text.toStdString());
    if (v < -32768 || v > 32767) throw Error::overflow();
    return static_cast<int16_t>(v);
}

}  // namespace mxa
