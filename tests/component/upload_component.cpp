// A stand-in for the outside parameter-upload component, for the tests. Its answer is set
// through the environment: MXA4500_TEST_UPLOAD_STATUS (the status, default 1),
// MXA4500_TEST_UPLOAD_RC (the call's result, default 0) and MXA4500_TEST_UPLOAD_TEXT (a
// file that receives the text handed over). Built three times: as it should be, without
// the SaveParameters entry point, and answering another interface identifier.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef MXA_NO_SAVE_ENTRY
namespace {

long long env_number(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::strtoll(v, nullptr, 10) : fallback;
}

}  // namespace
#endif

extern "C" {

__attribute__((visibility("default"))) const char* ParamUploader_Iid(void) {
#ifdef MXA_WRONG_INTERFACE
    return "{00000000-0000-0000-0000-000000000000}";
#else
    return "{C53302DF-045C-404C-9B8D-E212E7C1CFB2}";
#endif
}

#ifndef MXA_NO_SAVE_ENTRY
__attribute__((visibility("default"))) int ParamUploader_SaveParameters(const char* text_utf8, long long* status) {
    if (const char* path = std::getenv("MXA4500_TEST_UPLOAD_TEXT")) {
        if (std::FILE* f = std::fopen(path, "wb")) {
            std::fwrite(text_utf8, 1, std::strlen(text_utf8), f);
            std::fclose(f);
        }
    }
    *status = env_number("MXA4500_TEST_UPLOAD_STATUS", 1);
    return static_cast<int>(env_number("MXA4500_TEST_UPLOAD_RC", 0));
}
#endif
}
