/*
 * Wraps ErrorLogFile for the window: each write stamps the line with now() and counts it even when
 * the file could not be written.
 */
#include "core/error_log.h"

#include "platform/codepage.h"

namespace mxa {

ErrorLog::ErrorLog(const CodePage& cp, QString title, QString path)
    : cp_(cp), path_(std::move(path)), file_(cp.ansi(), title.toStdString(), path_.toStdString()) {}

void ErrorLog::write(const QString& description, const QString& where) {
    ++lines_;
    const QString time = now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const std::string line = file_.write(time.toStdString(), description.toStdString(), where.toStdString());
    // The returned line is in the code page, so decoding it gives back the text as stored.
    last_ = cp_.decode(wire::ByteView(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

}  // namespace mxa
