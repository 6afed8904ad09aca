/*
 * Holds the fixed record layout of the parameter image and the text rules that save and import
 * share. The layout is built once from the group table: port_group generates the two serial-port
 * groups, and the conversion-rate record is inserted on request. find_key derives the import
 * vocabulary from that same layout, so a key added to the table is both written and accepted.
 * record_line writes one line at a time, while parse_image cuts a whole text at "|" and the
 * separator, which is why value_storable refuses a value holding either. Text2Code turns a list
 * entry's text back into the code that apply selects.
 */
#include "files/param_image.h"

#include <array>
#include <map>
#include <utility>

namespace mxa::image {

namespace {

using F = Field;

// A row of the layout: one key, or with count > 0 one key per index, the index written
// as a digit in front of the key text.
struct Row {
    // This is the whole key, or its tail when count > 0: "段IP地址" with count 4 gives "0段IP地址" to
    // "3段IP地址".
    const char* key;
    Field field;
    int count;  // 0: a single record
};

// 19 groups in file order; "转换速率" is inserted by image_layout when asked for.
const std::vector<std::vector<Row>>& groups() {
    // Groups 3 and 4 are empty because build_layout fills them with the port records; the group
    // index, not the table, decides where they go.
    static const std::vector<std::vector<Row>> g = {
        {{"设备序列号", F::lblNUM, 0}, {"序列号", F::txtSeries, 0}, {"版本号", F::lblVersion, 0},
         {"模块地址", F::txtModuleAddr, 0}, {"硬地址", F::txt_HardAddr, 0}, {"内部版本号", F::txtInnerVersion, 0},
         {"DeviceID号", F::txtDevID, 0}, {"PD_Tag标识", F::txtPD_Tag, 0}},
        {{"段IP地址", F::txtIp, 4}},
        {{"段MAC地址", F::txt_MAC, 6}},
        {},  // port 0
        {},  // port 1
        {{"电池电压", F::txtCellPressure, 0}, {"STB宽度", F::txtPallTime, 0}, {"温度补偿", F::ComboCold, 0},
         {"冷校准", F::txtTempComp, 0}, {"DI防抖时间", F::txtDIPrevent, 0}},
        {{"生产时间 年月日", F::datePicker, 0}, {"生产时间 时分秒", F::timePicker, 0}},
        {{"UDP端口", F::uPortTxt, 0}, {"从设备最大错误次数", F::txtSubErr, 0},
         {"从设备通讯时间间隔", F::txtSubcommIntv, 0}, {"从设备最大等待时间", F::txtSubWaitTime, 0},
         {"从设备自恢复扫描控制字", F::ScanCtrl, 0}, {"从设备自恢复扫描时间间隔", F::ScanInterval, 0}},
        {{"路AI通道类型", F::ChnlSensor, 8}},
        {{"路AI工程校准值", F::prjTxt, 8}},
        {{"路AI内部校准值", F::txt_LeiCkeck, 8}},
        {{"路AI实时值", F::LiveValue, 8}},
        {{"路AI通道零点", F::ZeroPoint, 8}},
        {{"路AI通道满度", F::FullPoint, 8}},
        {{"路AI通道是否有效", F::cmdChnlEnable, 8}},
        {{"路AI上限报警值", F::txt_AIUp, 8}},
        {{"路AI下限报警值", F::txt_AIDown, 8}},
        {{"号AQ通道类型", F::ComboType2, 8}},
        {{"号AQ通道工程校准值", F::txt_AQjust, 8}},
    };
    return g;
}

// The six records of serial port p, in their file order.
void port_group(std::vector<ImageItem>& out, int p) {
    // For p = 1 the keys run from "1号串口检验位" to "1号串口主从模式", each with index 1, so the combo arrays
    // pick element 1.
    static const std::array<std::pair<const char*, Field>, 6> port = {{{"号串口检验位", F::Combo6},
                                                                       {"号串口数据位", F::Combo7},
                                                                       {"号串口停止位", F::Combo8},
                                                                       {"号串口波特率", F::Combo9},
                                                                       {"号串口通讯协议", F::Combo10},
                                                                       {"号串口主从模式", F::ComboMS}}};
    for (const auto& [key, field] : port) out.push_back({std::to_string(p) + key, field, p});
}

// Counts 8 + 4 + 6 + 6 + 6 + 5 + 2 + 6 + 11 × 8 = 131 records, with one GroupEnd after each of the
// 19 groups, the port groups included.
std::vector<ImageItem> build_layout(bool with_rate) {
    std::vector<ImageItem> out;
    int group = 0;
    for (const auto& rows : groups()) {
        if (group == 3 || group == 4) port_group(out, group - 3);
        for (const Row& r : rows) {
            if (r.count == 0) {
                out.push_back({r.key, r.field, 0});
                // The rate record follows 冷校准 directly, so both layouts keep the same order for
                // every other record.
                if (with_rate && r.field == F::txtTempComp) out.push_back({"转换速率", F::ComboADRate, 0});
            } else {
                for (int n = 0; n < r.count; ++n) out.push_back({std::to_string(n) + r.key, r.field, n});
            }
        }
        out.push_back({std::string(kGroupKey), F::GroupEnd, 0});
        ++group;
    }
    return out;
}

bool is_blank(std::string_view s) { return trim_blanks(s).empty(); }

}  // namespace

const std::vector<ImageItem>& image_layout(bool with_rate) {
    // Both layouts are built on the first call, whichever one is asked for, and live for the whole
    // program, so callers may keep the reference.
    static const std::vector<ImageItem> plain = build_layout(false);
    static const std::vector<ImageItem> rated = build_layout(true);
    return with_rate ? rated : plain;
}

const ImageItem* find_key(std::string_view key) {
    // The vocabulary is built from the rated layout, so "转换速率" is accepted whether or not the file
    // was saved with it. Group ends are left out, and std::less<> lets a string_view be looked up
    // without a copy. The returned pointer stays valid for the program.
    static const std::map<std::string, ImageItem, std::less<>> vocabulary = [] {
        std::map<std::string, ImageItem, std::less<>> m;
        for (const ImageItem& it : image_layout(true))
            if (it.field != F::GroupEnd) m.emplace(it.key, it);
        // "员工编号" is accepted on import even though no save writes it.
        m.emplace("员工编号", ImageItem{"员工编号", F::EmployeeNo, 0});
        return m;
    }();
    const auto it = vocabulary.find(key);
    return it == vocabulary.end() ? nullptr : &it->second;
}

// Only spaces are removed: "  ab " gives "ab", and all-space or empty text gives an empty view.
// Tabs, CR and LF stay.
std::string_view trim_blanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string record_line(std::string_view key, std::string_view value) {
    std::string line;
    // A key with blanks around 换行符 is also a group line, and its value is dropped.
    if (trim_blanks(key) == kGroupKey) {
        line.push_back('~');
    } else {
        line.append(is_blank(key) ? std::string_view("其它信息") : key);
        line.append(kSeparator);
        // A blank value is written as "0", so an empty box comes back as "0" on import. Key 序列号
        // with value "" becomes "序列号€0|" followed by CR LF.
        line.append(is_blank(value) ? std::string_view("0") : value);
        line.push_back('|');
    }
    line.append("\r\n");
    return line;
}

bool value_storable(std::string_view value) {
    return value.find('|') == std::string_view::npos && value.find(kSeparator) == std::string_view::npos;
}

std::vector<ParsedRecord> parse_image(std::string_view text) {
    std::vector<ParsedRecord> out;
    size_t start = 0;
    // For the saved lines a€1|, ~ and b€2|, the chunks are a€1 and CR LF ~ CR LF b€2. The second
    // key loses its leading CR, LF and ~ to become b, and the CR LF after the last bar is never
    // read.
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        const std::string_view chunk = text.substr(start, bar - start);
        start = bar + 1;
        const size_t sep = chunk.find(kSeparator);
        if (sep == std::string_view::npos) continue;
        const std::string_view rest = chunk.substr(sep + kSeparator.size());
        // A second separator would make the split ambiguous, so the chunk is dropped rather than
        // guessed.
        if (rest.find(kSeparator) != std::string_view::npos) continue;
        // Spaces are trimmed before CR, LF and ~ are stripped. Blanks that follow those characters
        // therefore stay in the key, and the key then fails the exact match in find_key.
        std::string_view key = trim_blanks(chunk.substr(0, sep));
        while (!key.empty() && (key.front() == '\r' || key.front() == '\n' || key.front() == '~')) key.remove_prefix(1);
        out.push_back({std::string(key), std::string(trim_blanks(rest))});
    }
    return out;
}

// a LF b CR c gives a LF b CR LF c CR LF. A CR LF already ending the text adds nothing more, and
// empty text stays empty. A text without a final line break gains a CR LF.
std::string normalise_lines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    size_t i = 0;
    while (i < text.size()) {
        const size_t cr = text.find('\r', i);
        if (cr == std::string_view::npos) {
            out.append(text.substr(i)).append("\r\n");
            break;
        }
        out.append(text.substr(i, cr - i)).append("\r\n");
        i = cr + 1;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return out;
}

int32_t Text2Code(std::string_view text) {
    // Texts are matched exactly, case and blanks included. Several texts share a code because each
    // list numbers its own entries.
    static const std::map<std::string_view, int32_t, std::less<>> codes = {
        // parity, data bits, stop bits
        {"无校验", 0}, {"奇校验", 1}, {"偶校验", 2}, {"Space校验", 3}, {"Mark验", 4}, {"Mark校验", 4},
        {"8位", 0}, {"7位", 1}, {"1位", 0}, {"2位", 1},
        // baud rates
        {"1200bps", 0}, {"2400bps", 1}, {"4800bps", 2}, {"9600bps", 3}, {"19200bps", 4}, {"38400bps", 5},
        {"57600bps", 6}, {"115200bps", 7}, {"500K bps", 8}, {"1M bps", 9},
        // protocols, port mode, temperature compensation
        {"Debug", 0}, {"ModbusRTU", 1}, {"ModbusASII", 2}, {"Adam", 3}, {"Panasoic", 4}, {"S7-200", 5},
        {"OMRON", 6}, {"从", 0}, {"主", 1}, {"NO", 0}, {"YES", 1},
        // the device's sensor codes
        {"A/D", 0}, {"0-20mA", 0}, {"-5-5v", 1}, {"4-20mA", 2}, {"PT01", 3}, {"J", 4}, {"E", 5}, {"N", 6},
        {"T", 7}, {"W", 8}, {"R", 9}, {"S", 10}, {"B", 11}, {"K", 12}, {"PT100", 13}, {"Cu50", 14},
        {"Cu100", 15}, {"", 16}, {"R200K", 17}, {"R470K", 18}, {"BA1", 19}, {"EA", 20}, {"-10-10v", 21},
        // conversion rates
        {"无滤波", 0}, {"4次滤波", 1}, {"101.1Hz 90/105ms", 0}, {"84.5Hz 106/125ms", 1}, {"61.6Hz 140/170ms", 2},
        {"30Hz 300/350ms", 3}, {"15Hz 600/700ms", 4}, {"7.75Hz 1.2/1.4s", 5}, {"3.76Hz 2.4/2.8s", 6},
        {"1.88Hz 4.8/5.6s", 7},
        // AO output types
        {"电流输出", 0}, {"0-5v电压输出", 1}, {"0-10v电压输出", 2}, {"0-10.8v电压输出", 3}, {"-5-5v电压输出", 4},
        {"-10-10v电压输出", 5}, {"-10.8-10.8v电压输出", 6},
    };
    const auto it = codes.find(text);
    // An unknown text gives 0, the same code as a known text such as 无校验, so a misspelt value
    // cannot be told apart from it here.
    return it == codes.end() ? 0 : it->second;
}

}  // namespace mxa::image
