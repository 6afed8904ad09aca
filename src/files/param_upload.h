// The two "上传参数" buttons: the window's parameter records handed to the outside upload
// component, and its answer shown in a box.
#pragma once

#include <QString>

namespace mxa {

class App;

// Appends one record (or, for the key "换行符", a group line) to UploadText.
void Trans_Param(App& app, QString& name, QString& value);

void cmd_TransParam_Click(App& app);
void UploadPara_Click(App& app);

}  // namespace mxa
