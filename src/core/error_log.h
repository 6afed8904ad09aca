// The window's error log: the error-log file of error_log_file.h with Qt texts, the
// window's clock and what tests look at (lines written, the last line).
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>

#include "core/error_log_file.h"

namespace mxa {

class CodePage;

class ErrorLog {
public:
    ErrorLog(const CodePage& cp, QString title, QString path = QStringLiteral("KVR1500ErrorLog.ini"));

    // Appends one line; a log that cannot be written is skipped without a word.
    void write(const QString& description, const QString& where);

    const QString& path() const { return path_; }
    // For tests: the clock of the time stamps.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Lines written since start (also when the file could not be written).
    int lines_written() const { return lines_; }
    // The last line, as text.
    const QString& last_line() const { return last_; }

private:
    const CodePage& cp_;
    QString path_;
    ErrorLogFile file_;
    int lines_ = 0;
    QString last_;
};

}  // namespace mxa
