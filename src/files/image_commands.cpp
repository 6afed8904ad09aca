#include "files/image_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <functional>
#include <variant>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/operation_ids.h"
#include "files/image_window.h"
#include "files/param_image.h"
#include "params/aq_types.h"
#include "params/sensor_types.h"
#include "params/set_parameters.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"

namespace mxa {

namespace {

const QString kImageFilter = QStringLiteral("镜像文件txt (*.txt)");

// Cancel in a file dialog ends the command through its trap, as the dialog's cancel error did.
[[noreturn]] void cancelled() { throw Error(32755, "选定了“取消”。"); }

void message(App& app, const QString& text) { app.dialogs.MsgBox(text, MsgButtons::Ok, MsgIcon::None, app.title); }

// The whole image in the code page, or the key of the first record whose value cannot be
// written and read back as one record.
std::variant<wire::Bytes, QString> encode_image(App& app) {
    std::string text;
    for (const auto& [key, value] : image_records(app)) {
        const std::string v = value.toStdString();
        if (!image::value_storable(v) || !app.cp.encode(value)) return key;
        text += image::record_line(key.toStdString(), v);
    }
    auto bytes = app.cp.encode(QString::fromStdString(text));
    if (!bytes) throw Error::invalid_call();
    return std::move(*bytes);
}

// The write of one calibration row that the calibration feature queues; until it offers
// its handler, the operation is queued as it stands.
void queue_calibration(App& app, const std::function<void()>& handler, int16_t serial_id, int16_t net_id) {
    if (handler) {
        handler();
    } else if (app.f.optComm[0]->isChecked()) {
        push_cmd(app.st, serial_id);
    } else if (app.f.optComm[1]->isChecked()) {
        push_cmd(app.st, net_id);
    }
}

}  // namespace

void cmdSave_Click(App& app) {
    app.trap("cmdSave_Click(Form1)", [&] {
        FileDialogOptions options;
        options.filter = kImageFilter;
        options.directory = app.f.lblNUM->text();  // the proposed file name
        options.default_suffix = QStringLiteral("qmz");
        options.confirm_overwrite = false;  // asked below, once
        const auto chosen = app.dialogs.SaveFile(options);
        if (!chosen) cancelled();
        QString path = *chosen;
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".qmz");
        if (QFileInfo::exists(path) &&
            app.dialogs.MsgBox(QStringLiteral("文件已存在，是否要覆盖？"), MsgButtons::YesNo, MsgIcon::None, app.title) !=
                MsgResult::Yes)
            return;
        auto image = encode_image(app);
        if (const QString* key = std::get_if<QString>(&image)) {
            message(app, QStringLiteral("“%1”的值含有“|”、“€”或代码页以外的字符，不能写入镜像文件，文件未保存").arg(*key));
            return;
        }
        const auto& bytes = std::get<wire::Bytes>(image);
        // Written beside the target and renamed over it at the end: a failed save leaves
        // the old file whole.
        QSaveFile file(path);
        const bool saved = file.open(QIODevice::WriteOnly) &&
                           file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                               static_cast<qint64>(bytes.size()) &&
                           file.commit();
        if (!saved) {
            const QString reason = file.errorString();
            message(app, QStringLiteral("镜像文件保存失败：%1").arg(reason));
            throw Error(75, "路径/文件访问错误: " + reason.toStdString());
        }
        app.set_status(QStringLiteral("信息存盘成功"));
    });
}

void cmdRead_Click(App& app) {
    app.trap("cmdRead_Click(Form1)", [&] {
        FileDialogOptions options;
        options.filter = kImageFilter;
        const auto chosen = app.dialogs.OpenFile(options);
        if (!chosen) cancelled();
        if (!chosen->isEmpty()) app.f.txtISOAddr->setText(*chosen);
    });
}

std::optional<int> ReadTxt_Click(App& app) {
    std::optional<int> applied;
    app.trap("ReadTxt_Click(Form1)", [&] {
        const QString path = app.f.txtISOAddr->text();
        if (path.trimmed().isEmpty()) {
            message(app, QStringLiteral("镜像文件不能为空"));
            return;
        }
        // The path as typed, an ordinary file; no wildcard is expanded.
        if (!QFileInfo(path).isFile()) {
            message(app, QStringLiteral("该镜像文件不存在"));
            return;
        }
        app.f.ophandornot[0]->setChecked(true);  // manual MAC: the boxes are sent as imported
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw Error(75, "路径/文件访问错误: " + file.errorString().toStdString());
        const QByteArray raw = file.readAll();
        if (file.error() != QFileDevice::NoError) throw Error(57, "设备 I/O 错误: " + file.errorString().toStdString());
        const QString text = app.cp.decode(
            wire::ByteView(reinterpret_cast<const uint8_t*>(raw.constData()), static_cast<size_t>(raw.size())));
        applied = apply_image_text(app, QString::fromStdString(image::normalise_lines(text.toStdString())),
                                   "ReadTxt_Click(Form1)");
    });
    return applied;
}

void ReadTxtAndDown_Click(App& app) {
    app.trap("ReadTxtAndDown_Click(Form1)", [&] {
        const std::optional<int> applied = ReadTxt_Click(app);
        if (!applied) return;
        // An empty file, one of another format or one in UTF-16 applies no record: the
        // download would write the window as it stood before, so nothing is queued.
        if (*applied == 0) {
            message(app, QStringLiteral("导入参数失败：镜像文件中没有可用的参数记录，未下载"));
            return;
        }
        // A refused parameter copy has named its field in a box and queued nothing; the
        // writes that follow it are not queued either.
        if (!cmdSetPara_Vk(app)) return;
        Command3_Click(app);
        bt_WriteAQType_Click(app);
        queue_calibration(app, app.hooks.bt_AQAdjust_Click, sop::OpWriteAqPrjval, nop::OpWriteAqPrjval);
        queue_calibration(app, app.hooks.Cmd_LeiCheck_Click, sop::OpWriteInnerCal, nop::OpWriteInnerCal);
    });
}

}  // namespace mxa
