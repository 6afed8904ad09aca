/*
 * Loads the uploader library from the component folder for a single call, checks its two exported
 * functions and the interface identifier it reports, then passes the text as UTF-8. Every return
 * path fills an UploadResult, and the Library guard unloads the library only after the call has
 * finished.
 */
#include "platform/upload_component.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace mxa {

namespace {

using IidFn = const char* (*)();
using SaveFn = int (*)(const char*, long long*);

struct Library {
    void* handle;
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here and not in the
    // middle of the call; RTLD_LOCAL keeps its symbols out of the global scope.
    explicit Library(const QByteArray& path) : handle(dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle) dlclose(handle);
    }
    // Copying is deleted so that each handle is closed once.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

QString dl_error() {
    const char* e = dlerror();
    // dlerror gives null when no error has occurred since its last call, and then the detail is
    // empty.
    return e ? QString::fromLocal8Bit(e) : QString();
}

}  // namespace

QString upload_component_folder() {
    const QByteArray env = qgetenv("MXA4500_COMPONENTS");
    // A non-empty variable wins; an empty or unset one falls back to the folder beside the
    // executable.
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("components"));
}

UploadResult save_parameters(const QString& text) {
    UploadResult r;
    const QString folder = upload_component_folder();
    // A relative folder would be looked up from wherever the tool was started.
    if (QDir::isRelativePath(folder)) {
        r.detail = QStringLiteral("上传组件的文件夹不是绝对路径: \"%1\"").arg(folder);
        return r;
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(kUploaderClassId) + QStringLiteral(".so"));
    Library lib(QFile::encodeName(path));
    // Failures to load, to find the symbols or to match the interface all keep the default outcome
    // NotCreated.
    if (!lib.handle) {
        r.detail = dl_error();
        return r;
    }
    const auto iid = reinterpret_cast<IidFn>(dlsym(lib.handle, "ParamUploader_Iid"));
    const auto save = reinterpret_cast<SaveFn>(dlsym(lib.handle, "ParamUploader_SaveParameters"));
    if (!iid || !save) {
        r.detail = QStringLiteral("%1: 缺少 ParamUploader_Iid 或 ParamUploader_SaveParameters").arg(path);
        return r;
    }
    const char* answered = iid();
    // A null answer counts as not supporting the interface, and the comparison ignores case.
    if (!answered || QString::fromLatin1(answered).compare(QString::fromLatin1(kUploaderInterfaceId), Qt::CaseInsensitive) != 0) {
        r.detail = QStringLiteral("%1: 不支持接口 %2").arg(path, QString::fromLatin1(kUploaderInterfaceId));
        return r;
    }
    long long status = 0;
    const QByteArray utf8 = text.toUtf8();
    // A non-zero return gives CallFailed and throws away whatever the component wrote to status.
    if (save(utf8.constData(), &status) != 0) {
        r.outcome = UploadResult::Outcome::CallFailed;
        r.detail = QStringLiteral("SaveParameters 调用失败");
        return r;
    }
    r.outcome = UploadResult::Outcome::Done;
    r.status = status;
    return r;
}

}  // namespace mxa
