/*
 * Builds the parameter text for upload and reports the result. Trans_Param appends each of the
 * window's records to st.UploadText. save_parameters then receives the whole text, and one of five
 * texts, picked from the result's outcome and status, is shown in a box. Only an unusable answer
 * is also written to the log, tagged with the caller's name. UploadText is cleared before the
 * records are gathered and again right after the call, so it holds text only while a button runs.
 * The two buttons differ only in their text table and log tag.
 */
#include "files/param_upload.h"

#include "core/app.h"
#include "files/image_window.h"
#include "files/param_image.h"
#include "platform/dialogs.h"
#include "platform/upload_component.h"

namespace mxa {

namespace {

// The texts of one button: success, "already uploaded", failure, other status, no call.
struct UploadTexts {
    const char* done;
    const char* again;
    const char* failed;
    const char* other;
    const char* broken;
};

// Statuses 1 and 2 give the same text here; only the table below tells an earlier upload apart.
constexpr UploadTexts kTransParam{"上传成功", "上传成功", "参数上传失败！", "参数上传其它异常！", "上传参数异常！"};
constexpr UploadTexts kUploadPara{"上传成功", "参数之前已经上传！", "参数上传失败！", "参数上传其它异常！", "上传参数异常"};

void upload(App& app, const UploadTexts& texts, const char* where) {
    auto& st = app.st;
    // The records of the window as it stands, in the order of the image file.
    st.UploadText.clear();
    for (auto [name, value] : image_records(app)) Trans_Param(app, name, value);
    const UploadResult r = save_parameters(st.UploadText);
    st.UploadText.clear();
    // An answer counts only when the call completed and its status fits a signed 16-bit number; a
    // status of 40000, for example, takes the broken text and is logged as out of range.
    const bool answered = r.outcome == UploadResult::Outcome::Done && r.status >= -32768 && r.status <= 32767;
    const char* text = !answered      ? texts.broken
                       : r.status == 1 ? texts.done
                       : r.status == 2 ? texts.again
                       : r.status == 0 ? texts.failed
                                       : texts.other;
    app.dialogs.MsgBox(QString::fromUtf8(text), MsgButtons::Ok, MsgIcon::None, app.title);
    // Every in-range status, failure 0 included, ends here without a log entry; the log is kept
    // for calls that gave no usable answer.
    if (answered) return;
    const QString why = r.outcome == UploadResult::Outcome::Done
                            ? QStringLiteral("上传组件的返回值 %1 超出范围").arg(r.status)
                        : r.outcome == UploadResult::Outcome::CallFailed
                            ? QStringLiteral("上传组件调用失败: %1").arg(r.detail)
                            : QStringLiteral("无法创建上传组件: %1").arg(r.detail);
    app.log.write(why, QString::fromUtf8(where));
}

}  // namespace

// Runs inside trap, so a throw from the string helpers is handled there and that record is simply
// not appended.
void Trans_Param(App& app, QString& name, QString& value) {
    app.trap("Trans_Param(Form1)", [&] {
        // A blank name becomes a fixed label and a blank value becomes "0", so record_line never
        // receives an empty field.
        if (image::trim_blanks(name.toStdString()).empty()) name = QStringLiteral("其它信息");
        if (image::trim_blanks(value.toStdString()).empty()) value = QStringLiteral("0");
        app.st.UploadText += QString::fromStdString(image::record_line(name.toStdString(), value.toStdString()));
    });
}

void cmd_TransParam_Click(App& app) { upload(app, kTransParam, "cmd_TransParam_Click(Form1)"); }

void UploadPara_Click(App& app) { upload(app, kUploadPara, "UploadPara_Click(Form1)"); }

}  // namespace mxa
