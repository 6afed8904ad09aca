// The program's command line as the text of parameter records: the raw bytes of the
// arguments joined by single blanks and read in the code page, so that the separator
// byte 0x80 survives (no conversion through the user's locale on the way).
#pragma once

#include <QString>

namespace mxa {

class CodePage;

QString command_line_text(const CodePage& cp, int argc, const char* const* argv);

}  // namespace mxa
