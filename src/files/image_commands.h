// The image commands of the main window's file area: "保存镜像", "浏览镜像", "导入参数" and
// "导入并下载", with their dialogs, checks and messages.
#pragma once

#include <optional>

namespace mxa {

class App;

void cmdSave_Click(App& app);
void cmdRead_Click(App& app);
// The import of the file named in txtISOAddr: the number of records applied (some may
// have been skipped), nothing when the file was not read (its message or log line given).
std::optional<int> ReadTxt_Click(App& app);
// The import, then the complete write of the window queued in one go. Nothing is queued
// when the import failed, applied no record (a box says so) or the parameter copy was
// refused.
void ReadTxtAndDown_Click(App& app);

}  // namespace mxa
