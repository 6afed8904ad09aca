// Message boxes and file dialogs behind one interface: QtDialogs shows real modal
// dialogs (their nested event loop keeps timers and ports running), ScriptedDialogs
// records what would have been shown and answers as a test tells it.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace mxa {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

struct FileDialogOptions {
    QString title;
    QString filter;     // "参数文件 (*.txt)"
    QString directory;  // start directory, may be empty; a save dialog also takes a file name
    QString default_suffix;         // a save dialog appends it to a name without one
    bool confirm_overwrite = true;  // whether a save dialog asks before an existing file
};

// Whether a user can answer a box: false on the offscreen and minimal platforms, where a
// modal box would wait for ever.
bool display_is_interactive();

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                             const QString& title) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> OpenFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogOptions& options) = 0;
};

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    std::optional<QString> OpenFile(const FileDialogOptions& options) override;
    std::optional<QString> SaveFile(const FileDialogOptions& options) override;

private:
    QWidget* parent_;
};

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString prompt;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
    };

    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    std::optional<QString> OpenFile(const FileDialogOptions& options) override;
    std::optional<QString> SaveFile(const FileDialogOptions& options) override;

    // Answers for the next boxes, in order; without one a box answers Ok or Yes.
    std::deque<MsgResult> answers;
    // How long a box stays open: like a real modal box it runs a nested event loop for that
    // time (timers, ports and sockets keep running), holding is true meanwhile. 0: it
    // answers at once.
    int hold_ms = 0;
    bool holding = false;
    // Paths for the next file dialogs, in order; an empty path, or none left, cancels.
    std::deque<QString> files;

    std::vector<Shown> shown;
    std::vector<FileDialogOptions> file_dialogs;
};

}  // namespace mxa
