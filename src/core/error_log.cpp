#include "core/error_log.h"

#include <QFile>

#include "platform/codepage.h"
#include "wire/print_zone.h"

namespace mxa {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

std::string format_error_line(const std::string& time, const std::string& word, const std::string& description,
                              const std::string& where, const std::string& title) {
    std::string line;
    const std::string items[] = {quoted(time), quoted(word), quoted(description), quoted(where), quoted(title)};
    for (size_t i = 0; i < std::size(items); ++i) {
        if (i > 0) {
            // Each item after the first begins at the next print zone.
            line.append(wire::next_print_zone(line.size()) - line.size(), ' ');
        }
        line += items[i];
    }
    return line + "\r\n";
}

ErrorLog::ErrorLog(const CodePage& cp, QString title, QString path)
    : cp_(cp), title_(std::move(title)), path_(std::move(path)) {}

void ErrorLog::write(const QString& description, const QString& where) {
    ++lines_;
    const QString time = now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const std::string line = format_error_line(cp_.to_ansi_string(time), cp_.to_ansi_string(QStringLiteral("信息")),
                                               cp_.to_ansi_string(description),
                                               cp_.to_ansi_string(where), cp_.to_ansi_string(title_));
    last_ = cp_.decode(wire::ByteView(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    QFile f(path_);
    if (!f.open(QIODevice::Append)) return;  // read-only directory, locked file: carry on
    f.write(line.data(), static_cast<qint64>(line.size()));
    f.close();
}

}  // namespace mxa
