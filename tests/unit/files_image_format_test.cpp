// The parameter image text without a window: the record layout, the record line, the
// shared parse with its key cleaning, the line reading and the list-text codes.
#include <gtest/gtest.h>

#include <set>

#include "files/param_image.h"

namespace mxa::image {
namespace {

// Each layout is scanned: GroupEnd items count groups, and every other item counts as a record.
// Each record key must be unique and known to find_key. The rate flag adds exactly one record and
// no group.
TEST(ImageLayout, NineteenGroupsOf131RecordsOr132WithTheConversionRate) {
    for (const bool with_rate : {false, true}) {
        const auto& items = image_layout(with_rate);
        int records = 0, groups = 0;
        std::set<std::string> keys;
        for (const ImageItem& it : items) {
            if (it.field == Field::GroupEnd) {
                ++groups;
                continue;
            }
            ++records;
            // insert().second is false for a key already seen, which reports the duplicate.
            EXPECT_TRUE(keys.insert(it.key).second) << it.key;
            ASSERT_NE(find_key(it.key), nullptr) << it.key;
        }
        EXPECT_EQ(groups, 19);
        EXPECT_EQ(records, with_rate ? 132 : 131);
        // The layout ends with a group marker, so the last record is followed by a group line.
        EXPECT_EQ(items.back().field, Field::GroupEnd);
    }
    // Spot checks of the order: first and last records, the ports, the rate's place.
    const auto& plain = image_layout(false);
    EXPECT_EQ(plain[0].key, "设备序列号");
    // size() - 2, because the last item is the closing GroupEnd.
    EXPECT_EQ(plain[plain.size() - 2].key, "7号AQ通道工程校准值");
    const auto& rated = image_layout(true);
    // Returns size() for a key that is absent, so a missing key fails the position checks below
    // instead of indexing out of range.
    auto at = [&](const std::string& key) {
        for (size_t i = 0; i < rated.size(); ++i)
            if (rated[i].key == key) return i;
        return rated.size();
    };
    // The conversion-rate record is present only in the rated layout, and sits directly between
    // these two keys.
    EXPECT_EQ(at("转换速率"), at("冷校准") + 1);
    EXPECT_EQ(at("DI防抖时间"), at("转换速率") + 1);
    // + 2, because a group marker lies between the last record of port 0 and the first of port 1.
    EXPECT_EQ(at("1号串口检验位"), at("0号串口主从模式") + 2);  // a group line between the ports
    EXPECT_EQ(rated[at("1号串口主从模式")].field, Field::ComboMS);
    EXPECT_EQ(rated[at("1号串口主从模式")].index, 1);
    EXPECT_EQ(rated[at("5路AI通道是否有效")].index, 5);
    ASSERT_NE(find_key("员工编号"), nullptr);
    EXPECT_EQ(find_key("pd_tag标识"), nullptr);  // keys match exactly
}

// A record line is key, separator, value, "|" and CRLF. A blank value is written as "0", a blank
// key is replaced by a fixed key, and a key that trims to the group key gives a "~" line whatever
// the value.
TEST(ImageLayout, RecordLines) {
    struct Case {
        std::string key, value, line;
    };
    const Case cases[] = {
        {"序列号", "1234", "序列号\xE2\x82\xAC" "1234|\r\n"},
        {"序列号", " 12 ", "序列号\xE2\x82\xAC 12 |\r\n"},  // written untrimmed
        {"序列号", "", "序列号\xE2\x82\xAC" "0|\r\n"},
        {"序列号", "   ", "序列号\xE2\x82\xAC" "0|\r\n"},
        {"  ", "x", "其它信息\xE2\x82\xAC" "x|\r\n"},
        {"换行符", "", "~\r\n"},
        {" 换行符 ", "anything", "~\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(record_line(c.key, c.value), c.line) << c.key << "/" << c.value;
    // Values holding "|" or the separator would split their record on reading, so only those two
    // are refused.
    EXPECT_TRUE(value_storable("a b~c"));
    EXPECT_FALSE(value_storable("a|b"));
    EXPECT_FALSE(value_storable("a\xE2\x82\xAC" "b"));
}

// Joins a key and a value with the record separator, as record_line does.
std::string sep(const std::string& k, const std::string& v) { return k + "\xE2\x82\xAC" + v; }

TEST(ImageParse, ChunksKeysAndValues) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<ParsedRecord> expected;
    };
    const std::vector<Case> cases = {
        {"no bar", sep("序列号", "1"), {}},
        {"after the last bar", sep("A", "1") + "|\r\n" + sep("B", "2"), {{"A", "1"}}},
        {"group lines and line ends absorbed", "~\r\n" + sep("A", " 1 ") + "|\r\n~\r\n" + sep("B ", "2") + "|\r\n~\r\n",
         {{"A", "1"}, {"B", "2"}}},
        // Blanks are trimmed before the line ends are removed, so a blank after them stays.
        {"blank after a line end", "|\r\n " + sep("B", "2") + "|", {{" B", "2"}}},
        {"cleaning stops at the first other character", sep(" \r\n~ ~X", "1") + "|", {{" ~X", "1"}}},
        {"empty key kept for the caller", sep("\r\n~", "1") + "|" + sep("A", "2") + "|", {{"", "1"}, {"A", "2"}}},
        {"value with a bar splits its record", sep("PD_Tag标识", "ab|cd") + "|" + sep("A", "2") + "|",
         {{"PD_Tag标识", "ab"}, {"A", "2"}}},
        {"two separators skip the chunk", sep(sep("A", "1"), "2") + "|" + sep("B", "3") + "|", {{"B", "3"}}},
        {"no separator skips the chunk", "A1|" + sep("B", "3") + "|", {{"B", "3"}}},
        {"a duplicate key is kept twice", sep("A", "1") + "|" + sep("A", "2") + "|", {{"A", "1"}, {"A", "2"}}},
        {"empty value", sep("A", "  ") + "|", {{"A", ""}}},
    };
    for (const Case& c : cases) {
        // Splits on "|", drops the text after the last bar, cleans the keys and trims the values.
        const auto got = parse_image(c.text);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].key, c.expected[i].key) << c.name;
            EXPECT_EQ(got[i].value, c.expected[i].value) << c.name;
        }
    }
}

TEST(ImageParse, LineEndsAsTheFileReaderGivesThem) {
    EXPECT_EQ(normalise_lines("a\rb\r\nc"), "a\r\nb\r\nc\r\n");
    // A lone LF is not treated as a line end, so it stays inside its line, and CRLF is appended
    // only after the final character.
    EXPECT_EQ(normalise_lines("a\nb\n"), "a\nb\n\r\n");  // a lone LF stays in its line
    EXPECT_EQ(normalise_lines(""), "");
    // Each bare CR becomes CRLF; an empty text stays empty.
    EXPECT_EQ(normalise_lines("\r\r"), "\r\n\r\n");
    // Whatever the line ends, the records come out the same.
    const std::string cr = sep("A", "1") + "|\r~\r" + sep("B", "2") + "|\r";
    const std::string lf = sep("A", "1") + "|\n~\n" + sep("B", "2") + "|\n";
    // CR-only and LF-only files parse to the same records once normalised: the group line and the
    // line ends are absorbed, and B keeps the value 2.
    for (const std::string& text : {cr, lf}) {
        const auto got = parse_image(normalise_lines(text));
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1].key, "B");
        EXPECT_EQ(got[1].value, "2");
    }
}

TEST(ImageParse, ListTextCodes) {
    const std::pair<const char*, int> cases[] = {
        {"无校验", 0},  {"Mark验", 4},      {"Mark校验", 4},     {"7位", 1},         {"2位", 1},
        {"1M bps", 9},  {"OMRON", 6},       {"主", 1},           {"YES", 1},         {"4-20mA", 2},
        {"-5-5v", 1},   {"-10-10v", 21},    {"PT100", 13},       {"", 16},           {"1.88Hz 4.8/5.6s", 7},
        {"4次滤波", 1}, {"电流输出", 0},    {"-10.8-10.8v电压输出", 6}, {"0-20ma电流输出", 0}, {"unknown", 0},
    };
    // Each list text maps to its code. An empty text and a text that matches nothing give
    // different codes.
    for (const auto& [text, code] : cases) EXPECT_EQ(Text2Code(text), code) << text;
}

}  // namespace
}  // namespace mxa::image
