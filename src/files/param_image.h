// The parameter image text ("镜像文件"): the record layout in file order, the writer of one
// record line, the shared parse of a text into records and the list-text codes. Std only:
// the text is UTF-8 here; the caller converts to and from the code page, in which the
// record separator U+20AC is the single byte 0x80.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mxa::image {

// The record separator: U+20AC, byte 0x80 of code pages 936 and 1252.
inline constexpr std::string_view kSeparator = "\xE2\x82\xAC";
// The pseudo-key of a group line.
inline constexpr std::string_view kGroupKey = "换行符";

// Where a record's value lives in the main window. Arrays take the record's index.
enum class Field : uint8_t {
    lblNUM, txtSeries, lblVersion, txtModuleAddr, txt_HardAddr, txtInnerVersion, txtDevID, txtPD_Tag,
    txtIp, txt_MAC,
    Combo6, Combo7, Combo8, Combo9, Combo10, ComboMS,
    txtCellPressure, txtPallTime, ComboCold, txtTempComp, ComboADRate, txtDIPrevent,
    datePicker, timePicker,
    uPortTxt, txtSubErr, txtSubcommIntv, txtSubWaitTime, ScanCtrl, ScanInterval,
    ChnlSensor, prjTxt, txt_LeiCkeck, LiveValue, ZeroPoint, FullPoint, cmdChnlEnable, txt_AIUp, txt_AIDown,
    ComboType2, txt_AQjust,
    EmployeeNo,
    GroupEnd,
};

struct ImageItem {
    std::string key;
    Field field;
    int index;  // element of a control array, else 0
};

// The records of a save in file order, each group closed by a GroupEnd item: 131 records
// and 19 group ends, or 132 records with the conversion-rate record.
const std::vector<ImageItem>& image_layout(bool with_rate);

// The vocabulary of the import: the save's keys, "转换速率" and "员工编号". Exact match.
const ImageItem* find_key(std::string_view key);

// Surrounding blanks (spaces only) removed.
std::string_view trim_blanks(std::string_view s);

// One line of the file: "key<sep>value|" or, for the group key, "~"; then CR LF. A blank
// key is written as "其它信息", a blank value as "0"; both otherwise unchanged.
std::string record_line(std::string_view key, std::string_view value);

// Whether a value can be written and read back as one record: no "|", no separator.
bool value_storable(std::string_view value);

struct ParsedRecord {
    std::string key;  // empty: the chunk's key was empty after cleaning
    std::string value;
};

// The shared parse: the text cut at every "|", the chunk after the last one never used;
// a chunk without exactly one separator skipped; the key trimmed and cleared of leading
// CR, LF and "~"; the value trimmed.
std::vector<ParsedRecord> parse_image(std::string_view text);

// The text as the file reader gives it: lines end at CR LF or CR (a lone LF stays in
// its line), each line followed by CR LF.
std::string normalise_lines(std::string_view text);

// The code of a list entry's text; 0 for a text the table lacks.
int32_t Text2Code(std::string_view text);

}  // namespace mxa::image
