// The outside parameter-upload component: a shared library named after its class
// identifier, loaded for one call and released after it.
#pragma once

#include <QString>

namespace mxa {

// The class and interface identifiers the component answers to.
inline constexpr const char* kUploaderClassId = "{FA583588-CEB2-4053-9612-9B1DA0DF8578}";
inline constexpr const char* kUploaderInterfaceId = "{C53302DF-045C-404C-9B8D-E212E7C1CFB2}";

// The folder named by MXA4500_COMPONENTS, else "components" beside the executable;
// save_parameters refuses a relative one.
QString upload_component_folder();

struct UploadResult {
    enum class Outcome { Done, NotCreated, CallFailed };
    Outcome outcome = Outcome::NotCreated;
    long long status = 0;  // with Done: what the component answered
    QString detail;        // otherwise: what went wrong
};

// Creates the component, calls SaveParameters with the text and releases it.
UploadResult save_parameters(const QString& text);

}  // namespace mxa
