// The image commands of the main window's file area: "保存镜像", "浏览镜像", "导入参数" and
// "导入并下载", with their dialogs, checks and messages.
#pragma once

namespace mxa {

class App;

void cmdSave_Click(App& app);
void cmdRead_Click(App& app);
// The import of the file named in txtISOAddr; true when the file was read and applied
// (some of its records may have been skipped).
bool ReadTxt_Click(App& app);
// The import, then the complete write of the window queued in one go; nothing is queued
// when the import failed.
void ReadTxtAndDown_Click(App& app);

}  // namespace mxa
