// The error log: one line of five quoted items per trapped error, appended to
// "KVR1500ErrorLog.ini" in the working directory, in the ANSI code page.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>

namespace mxa {

class CodePage;

// The line as bytes: items at print zones of 14 columns (a byte is a column), each
// item quoted, at least one blank between items, CR LF at the end.
// All items already in the code page: the time, the word "信息", the description, the
// procedure, the title.
std::string format_error_line(const std::string& time, const std::string& word, const std::string& description,
                              const std::string& where, const std::string& title);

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
    QString title_;
    QString path_;
    int lines_ = 0;
    QString last_;
};

}  // namespace mxa
