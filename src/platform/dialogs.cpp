/*
 * Shows message boxes and file dialogs with Qt, or records them and answers from queues for
 * ScriptedDialogs. Both build a box's buttons from button_set, so a scripted box with no queued
 * answer returns the first button, the one a real box makes its default. The Qt boxes and dialogs
 * are modal under parent_, which may be null.
 */
#include "platform/dialogs.h"

#include <QEventLoop>
#include <QTimer>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace mxa {

namespace {

QMessageBox::Icon qt_icon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The buttons of each kind, with the system's own Chinese captions.
std::vector<std::pair<MsgResult, QString>> button_set(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return {{MsgResult::Ok, QStringLiteral("确定")}};
        case MsgButtons::OkCancel:
            return {{MsgResult::Ok, QStringLiteral("确定")}, {MsgResult::Cancel, QStringLiteral("取消")}};
        case MsgButtons::YesNo:
            return {{MsgResult::Yes, QStringLiteral("是(&Y)")}, {MsgResult::No, QStringLiteral("否(&N)")}};
        case MsgButtons::YesNoCancel:
            return {{MsgResult::Yes, QStringLiteral("是(&Y)")},
                    {MsgResult::No, QStringLiteral("否(&N)")},
                    {MsgResult::Cancel, QStringLiteral("取消")}};
        case MsgButtons::RetryCancel:
            return {{MsgResult::Retry, QStringLiteral("重试(&R)")}, {MsgResult::Cancel, QStringLiteral("取消")}};
    }
    // Reached only for a value outside the enumeration: a single OK button.
    return {{MsgResult::Ok, QStringLiteral("确定")}};
}

// Ok and Retry share the accept role. The result is still told apart by which button object was
// clicked, not by its role.
QMessageBox::ButtonRole role_of(MsgResult r) {
    switch (r) {
        case MsgResult::Ok:
        case MsgResult::Retry: return QMessageBox::AcceptRole;
        case MsgResult::Yes: return QMessageBox::YesRole;
        case MsgResult::No: return QMessageBox::NoRole;
        case MsgResult::Cancel: return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

}  // namespace

bool display_is_interactive() {
    const QString platform = QGuiApplication::platformName();
    // Every other platform name counts as interactive.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

MsgResult QtDialogs::MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) {
    QMessageBox box(qt_icon(icon), title, prompt, QMessageBox::NoButton, parent_);
    const auto set = button_set(buttons);
    std::vector<std::pair<QAbstractButton*, MsgResult>> made;
    for (const auto& [result, caption] : set) made.emplace_back(box.addButton(caption, role_of(result)), result);
    // The first button of the set is the default: Ok or Yes, or Retry for RetryCancel.
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    // Esc answers the cancel button where there is one, else the only button.
    box.setEscapeButton(made.back().first);
    box.exec();
    // A box closed without a click on one of the buttons made here gives the last button's result,
    // the same as Esc: Cancel for OkCancel, No for YesNo.
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    return made.back().second;
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogOptions& options) {
    const QString path = QFileDialog::getOpenFileName(parent_, options.title, options.directory, options.filter);
    // An empty path from Qt means the dialog was cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogOptions& options) {
    // A dialog object instead of the static call, so the default suffix and the overwrite option
    // can be set.
    QFileDialog dialog(parent_, options.title, options.directory, options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(options.default_suffix);
    if (!options.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A dialog accepted with no file selected, or with an empty first path, also counts as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

MsgResult ScriptedDialogs::MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) {
    shown.push_back({prompt, title, icon, buttons});
    // The nested loop lets timers and port signals run while the box would be open; holding is
    // true only for the length of that loop.
    if (hold_ms > 0) {
        QEventLoop loop;
        QTimer::singleShot(hold_ms, &loop, &QEventLoop::quit);
        holding = true;
        loop.exec();
        holding = false;
    }
    // Queued answers are used in order and are not checked against the box's buttons.
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // With no answer queued, the box gives its default button: Ok for Ok and OkCancel, Yes for
    // YesNo and YesNoCancel, Retry for RetryCancel.
    return button_set(buttons).front().first;
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileDialogOptions& options) {
    file_dialogs.push_back(options);
    if (files.empty()) return std::nullopt;
    const QString path = files.front();
    files.pop_front();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

// Save dialogs share the record and the path queue of open dialogs, so files holds paths for both
// kinds in the order the dialogs come.
std::optional<QString> ScriptedDialogs::SaveFile(const FileDialogOptions& options) { return OpenFile(options); }

}  // namespace mxa
