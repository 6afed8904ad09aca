// The code page converter under every kind of name iconv accepts: suffixes that change
// iconv's own error policy, stateful code pages, and code pages that do not keep ASCII.
#include <gtest/gtest.h>

#include <string>

#include "platform/ansi_codepage.h"
#include "wire/error.h"

namespace mxa {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
const std::string kJis = "\x1B$B";                // ISO-2022-JP: to JIS X 0208
const std::string kAscii = "\x1B(B";              // ISO-2022-JP: back to ASCII

struct Case {
    const char* page;
    std::string text;
    std::string want;
};

// One "?" per character the code page lacks or broken UTF-8 sequence, whatever suffix the
// name carries; a stateful code page is back in ASCII before each "?" and at the end.
TEST(AnsiCodePage, EncodeLossyGivesOneQuestionMarkPerCharacterTheCodePageLacks) {
    const Case cases[] = {
        {"ASCII//IGNORE", "a中b", "a?b"},
        {"ASCII//IGNORE", "中", "?"},  // iconv skips the character and leaves no input
        {"ASCII//IGNORE", "a\xFF" "b", "a?b"},
        {"ASCII//IGNORE", "a\xE4\xB8", "a?"},  // cut short at the end
        {"ASCII//IGNORE", "|x 1\r\n", "|x 1\r\n"},
        {"ASCII//TRANSLIT", "é€", "??"},  // no "e" nor "EUR": the page lacks them
        {"ISO-8859-1//IGNORE", "é中b", "\xE9?b"},
        {"ISO-8859-1//IGNORE", "x\xC3", "x?"},
        {"CP936//IGNORE", "中\xF0\x9F\x98\x80文", "\xD6\xD0?\xCE\xC4"},
        {"CP936//IGNORE", "\xF0\x9F\x98" "a", "?a"},
        {"CP936//TRANSLIT", "中ﬁß", "\xD6\xD0??"},  // no "fi" nor "ss"
        {"CP936", "é中\xF0\x9F\x98\x80", "\xA8\xA6\xD6\xD0?"},
        {"CP936", "\xFF", "?"},
        {"ISO-2022-JP", "日本a", kJis + "F|K\\" + kAscii + "a"},
        {"ISO-2022-JP", "a日", "a" + kJis + "F|" + kAscii},
        {"ISO-2022-JP", "日\xF0\x9F\x98\x80" "a", kJis + "F|" + kAscii + "?a"},
        {"ISO-2022-JP", "|\r\n", "|\r\n"},
        // Sequences glibc's UTF-8 reader takes: beyond U+10FFFF, a surrogate.
        {"UTF-8//IGNORE", "a\xF6\x97\xA5\x84" "b\xED\xA0\x80中", "a?b?中"},
    };
    for (const Case& c : cases) {
        const AnsiCodePage cp(c.page);
        EXPECT_EQ(cp.encode_lossy(c.text), c.want) << c.page << " " << c.text;
    }
}

TEST(AnsiCodePage, EncodeRefusesWhatThePageLacksAndEndsInTheInitialState) {
    const Case whole[] = {
        {"ASCII//IGNORE", "abc", "abc"},
        {"CP936//TRANSLIT", "中文", "\xD6\xD0\xCE\xC4"},
        {"ISO-2022-JP", "a日", "a" + kJis + "F|" + kAscii},
    };
    for (const Case& c : whole) {
        const std::optional<std::string> got = AnsiCodePage(c.page).encode(c.text);
        ASSERT_TRUE(got.has_value()) << c.page << " " << c.text;
        EXPECT_EQ(*got, c.want) << c.page << " " << c.text;
    }
    const Case lacking[] = {
        {"ASCII//IGNORE", "a中", ""},
        {"ASCII//TRANSLIT", "é", ""},
        {"ISO-8859-1//IGNORE", "a\xFF", ""},
        {"CP936//IGNORE", "\xF0\x9F\x98\x80", ""},
        {"ISO-2022-JP", "日\xF0\x9F\x98\x80", ""},
        {"UTF-8", "中\xF4\x90\x80\x80", ""},
    };
    for (const Case& c : lacking) EXPECT_FALSE(AnsiCodePage(c.page).encode(c.text).has_value()) << c.page << " " << c.text;
}

// A byte the code page does not know becomes U+FFFD, one per byte, never more nor fewer.
TEST(AnsiCodePage, DecodeGivesOneReplacementPerByteThePageDoesNotKnow) {
    const Case cases[] = {
        {"ASCII//IGNORE", "a\x80" "b", "a" + kReplacement + "b"},
        {"ASCII//IGNORE", "\x80", kReplacement},  // iconv skips it and leaves no input
        {"ASCII//IGNORE", "\xFF\xFE", kReplacement + kReplacement},
        {"ASCII//TRANSLIT", "x\x80", "x" + kReplacement},
        {"ISO-8859-1//IGNORE", "\xE9|", "é|"},
        {"CP936//IGNORE", "\xD6\xD0\xFF", "中" + kReplacement},
        {"CP936//TRANSLIT", "x\xD6", "x" + kReplacement},  // a lead byte cut short
        {"CP936", "\xFFy", kReplacement + "y"},
        {"ISO-2022-JP", kJis + "F|" + kAscii + "a", "日a"},
        {"ISO-2022-JP", kJis + "F|\x80" "F|" + kAscii, "日" + kReplacement + "日"},  // still in JIS after it
        {"ISO-2022-JP", "a\x1B$", "a" + kReplacement + "$"},  // an escape cut short
        {"UTF-8//IGNORE", "\xF6\x97\xA5\x84中", kReplacement + kReplacement + kReplacement + kReplacement + "中"},
    };
    for (const Case& c : cases) {
        const AnsiCodePage cp(c.page);
        EXPECT_EQ(cp.decode(c.text), c.want) << c.page << " " << c.text;
    }
}

// The name stays as given; its suffixes change nothing (no "fi" for the ligature).
TEST(AnsiCodePage, SuffixedNamesAreKeptAndConvertAsThePlainOne) {
    const AnsiCodePage suffixed("cp936//translit,ignore");
    EXPECT_EQ(suffixed.name(), "cp936//translit,ignore");
    const AnsiCodePage plain("CP936");
    const std::string text = "功能块\xF0\x9F\x98\x80ﬁ位号\xC3";
    EXPECT_EQ(suffixed.encode_lossy(text), plain.encode_lossy(text));
    EXPECT_EQ(suffixed.decode("\xB9\xA6\x80\xFF"), plain.decode("\xB9\xA6\x80\xFF"));
}

// A code page iconv does not know, or one that does not write each ASCII character as that
// same byte (nor reads it back so), is refused by name when it is opened.
TEST(AnsiCodePage, UnknownAndNonAsciiCodePagesAreRefusedByName) {
    for (const char* page : {"NO-SUCH-PAGE", "CP936/IGNORE", "UTF-16", "UTF-16//IGNORE", "UTF-7", "UCS-2", "IBM037",
                             "ISO-2022-KR", "SJIS"}) {
        try {
            const AnsiCodePage cp(page);
            ADD_FAILURE() << page << " was opened";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("无法使用代码页 ") + page, 0), 0u) << e.what();
        }
    }
    for (const char* page : {"CP936", "GB18030", "UTF-8", "ISO-2022-JP", "CP932", "ASCII//TRANSLIT"})
        EXPECT_NO_THROW(AnsiCodePage{page}) << page;
}

}  // namespace
}  // namespace mxa
