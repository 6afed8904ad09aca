// The parameter-name tables and the parameter paths of link ends.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "report/para_names.h"

namespace mxa::report {
namespace {

// Checks the parameter-name tables and GetParaName against fixed expectations. Each TableCase
// pairs a table, called with an ObjId, with the bar-joined names it must yield. The first test
// walks each table from ObjId 1 up to the first empty name, then probes ids that must stay empty.
// Each PathCase gives an application id, an ObjId and the path GetParaName must build: a range
// prefix with an instance number and a name, the prefix alone, or an empty string.
struct TableCase {
    // Called with an ObjId; an unlisted id gives a name equal to the empty string.
    ParaNameTable table;
    const char* names;  // every name from ObjId 1 on, joined by '|', blanks kept
};

// Every table in full, as listed, so a lost or altered name (a dropped trailing blank,
// a swapped order, a wrong size) shows here.
const TableCase kTables[] = {
    {KVR8K_AI_Obj, "Character|MODE|PV|OUT|XD_SCALE|OUT_SCALE|L_TYPE|HIGH_ALM_OUT|LOW_ALM_OUT|HIGH_ALM_LIM|LOW_ALM_LIM|FIELD_VALUE"},
    {KVR8K_PID_Obj, "Character|MODE|PV|SP|OUT|PV_SCALE|IN|CAS_IN|GAIN|RESET|BAL_TIME|RATE|BKCAL_IN|OUT_HI_LIM|OUT_LO_LIM|BKCAL_OUT|PWM_OUT|CTRLAREA|WORK_TYPE|OPTIONAL"},
    {KVR8K_AO_Obj, "Character|MODE|PV|SP|OUT|PV_SCALE|XD_SCALE|READ_BACK|CAS_IN|SP_HI_LIM|SP_LO_LIM |BKCAL_OUT"},
    {KVR8K_DI_Obj, "Character|MODE|OUT|PV_FTIME|OPTIONAL"},
    {KVR8K_DO_Obj, "Character|MODE|OUT|CAS_IN|OPTIONAL|PWM_IN|WORK_TYPE"},
    {KVR8K_AND_Obj, "Character|MODE|IN1|IN2|OUT|OPTIONAL"},
    {KVR8K_OR_Obj, "Character|MODE|IN1|IN2|OUT"},
    {KVR8K_XOR_Obj, "Character|MODE|IN1|IN2|OUT"},
    {KVR8K_CMP_Obj, "Character|MODE|IN_P|IN_N|OUT_G|OUT_L|OUT_E|OUT_T|AREA|CMPVALUE"},
    {KVR8K_ADD_Obj, "Character|MODE|IN_1|IN_2|OUT|COEFFICIENT1|COEFFICIENT2"},
    {KVR8K_SUB_Obj, "Character|MODE|IN_1|IN_2|OUT|COEFFICIENT1|COEFFICIENT2"},
    {KVR8K_MUL_Obj, "Character|MODE|IN_1|IN_2|OUT|COEFFICIENT1"},
    {KVR8K_DIV_Obj, "Character|MODE|IN_1|IN_2|OUT|COEFFICIENT1"},
    {KVR8K_SQRT_Obj, "Character|MODE|IN|OUT"},
    {KVR8K_DTRIG_Obj, "Character|MODE|CLK|IN|OUT|OUT_NOT|SET|RST|TRIG_TYPE"},
    {KVR8K_TIMER_Obj, "Character|MODE|EN|RST|PT|OUT|OUT_NOT|PV|SP|WORK_TYPE"},
    {KVR8K_COUNT_Obj, "Character|MODE|CLK_U|CLK_D|RST|PT|OUT|OUT_NOT|PV|SP|WORK_TYPE"},
    {KVR8K_O2MB_Obj, "Character|MODE|IN|OUT1|OUT2|OPTIONAL"},
    {KVR8K_O2MF_Obj, "Character|MODE|IN|OUT1|OUT2"},
    {KVR8K_H_CNT_Obj, "Character|MODE|SP|COEFFICIENT |COUNT_F|SAVE_FLAG|START_DATE|END_DATE|OUT|PV|FREQ|COUNT"},
    {KVR8K_TREND_Obj, "Character|MODE|CHNL_INDEX|EN |OUT|CHNL_DATA |MAX"},
    {KVR8K_FUZZ_Obj, "Character|MODE|PV_SCALE|OUT_SCALE |TAB|IN |OUT"},
    {KVR2K_AI_Obj, "SENSOR|ADJ_VALUE|OUT|HIGH_ALM_OUT |LOW_ALM_OUT|RELATIVE_ALM_VALUE|HIGH_ALM_LIM|LOW_ALM_LIM |XD_SCALE|OUT_SCALE |PRE_ALM"},
    {KVR2K_PID_Obj, "CTRL_MODE|CTRL_METHOD|SAMPLE_TIME|SP|KP|TI|TD|CTRL_AREA|AI_IN|DI_IN|DO_OUT|START_ORDER|PHASE_OFFSET|CTRL_WORD"},
    {KVR2K_DI_Obj, "OUT"},
    {KVR2K_AND_Obj, "IN1|IN2|IN1_OPTION|IN2_OPTION|OUT|OUT_OPTION"},
    {KVR2K_OR_Obj, "IN1|IN2|IN1_OPTION|IN2_OPTION|OUT|OUT_OPTION"},
    {KVR2K_AI_H_Obj, "OUT1|OUT2|OUT3|OUT4|OUT5|OUT6|OUT7|OUT8"},
    {KVR2K_AI_L_Obj, "OUT1|OUT2|OUT3|OUT4|OUT5|OUT6|OUT7|OUT8"},
    {KVR2K_SHIELD_Obj, "BYTE|IN_H|IN_L|IN_H_OPERATION|IN_L_OPERATION|OUT1|OUT2"},
    {KLIPER_DI_Obj, "OUT"},
    {KLIPER_DO_Obj, "IN|OUT"},
    {ADAM4017_AI_Obj, "OUT|HIGH_ALM_OUT|LOW_ALM_OUT|HIGH_ALM_LIM|LOW_ALM_LIM|XD_SCALE|OUT_SCALE"},
};

// The walk stops at the first empty name, so a table with an empty entry in its middle would show
// here as cut short at that entry.
TEST(ParaNameTables, EveryTableListsItsNamesAndNothingElse) {
    for (const TableCase& c : kTables) {
        std::string joined;
        int32_t id = 1;
        for (; !c.table(id).empty(); ++id) {
            // The bar goes before every name but the first, so the joined text has no leading
            // separator.
            if (id > 1) joined += '|';
            joined += c.table(id);
        }
        EXPECT_EQ(joined, c.names);
        // After the walk, id is the first empty slot. id + 1 catches a table that resumes after a
        // gap, and 0, negatives and the int limits must be empty as well.
        for (int32_t unlisted : {id + 1, 1000, 0, -1, INT_MIN, INT_MAX})
            EXPECT_EQ(c.table(unlisted), "") << c.names << " id " << unlisted;
    }
}

// The instance number in the path is the application id's offset from the first id of its range.
// So {6, 12} gives AI5 (6 - 1) with table name 12, and {1016, 14} gives KVR2K.PID8 (1016 - 1008).
struct PathCase {
    int32_t app;
    int32_t obj;
    const char* path;
};

// First and last instance of every range, with its first and last name.
const PathCase kRangeEdges[] = {
    {1, 1, "AI0.Character"},
    {6, 12, "AI5.FIELD_VALUE"},
    {7, 1, "PID0.Character"},
    {14, 20, "PID7.OPTIONAL"},
    {15, 1, "AO0.Character"},
    {16, 12, "AO1.BKCAL_OUT"},
    {17, 1, "DI0.Character"},
    {24, 5, "DI7.OPTIONAL"},
    {25, 1, "DO0.Character"},
    {32, 7, "DO7.WORK_TYPE"},
    {33, 1, "AND0.Character"},
    {42, 6, "AND9.OPTIONAL"},
    {43, 1, "OR0.Character"},
    {50, 5, "OR7.OUT"},
    {51, 1, "XOR0.Character"},
    {58, 5, "XOR7.OUT"},
    {59, 1, "CMP0.Character"},
    {66, 10, "CMP7.CMPVALUE"},
    {67, 1, "ADD0.Character"},
    {70, 7, "ADD3.COEFFICIENT2"},
    {71, 1, "SUB0.Character"},
    {74, 7, "SUB3.COEFFICIENT2"},
    {75, 1, "MUL0.Character"},
    {78, 6, "MUL3.COEFFICIENT1"},
    {79, 1, "DIV0.Character"},
    {82, 6, "DIV3.COEFFICIENT1"},
    {83, 1, "SQRT0.Character"},
    {84, 4, "SQRT1.OUT"},
    {85, 1, "DTRIG0.Character"},
    {92, 9, "DTRIG7.TRIG_TYPE"},
    {93, 1, "TIMER0.Character"},
    {96, 10, "TIMER3.WORK_TYPE"},
    {97, 1, "COUNT0.Character"},
    {100, 11, "COUNT3.WORK_TYPE"},
    {101, 1, "O2MB0.Character"},
    {108, 6, "O2MB7.OPTIONAL"},
    {109, 1, "O2MF0.Character"},
    {116, 5, "O2MF7.OUT2"},
    {117, 1, "H_CNT0.Character"},
    {117, 12, "H_CNT0.COUNT"},
    {118, 1, "TREND0.Character"},
    {118, 7, "TREND0.MAX"},
    {119, 1, "FUZZ0.Character"},
    {119, 7, "FUZZ0.OUT"},
    {1000, 1, "KVR2K.AI0.SENSOR"},
    {1007, 11, "KVR2K.AI7.PRE_ALM"},
    {1008, 1, "KVR2K.PID0.CTRL_MODE"},
    {1016, 14, "KVR2K.PID8.CTRL_WORD"},
    {1017, 1, "KVR2K.DI0.OUT"},
    {1020, 1, "KVR2K.DI3.OUT"},
    {1021, 1, "KVR2K.AND0.IN1"},
    {1028, 6, "KVR2K.AND7.OUT_OPTION"},
    {1029, 1, "KVR2K.OR0.IN1"},
    {1036, 6, "KVR2K.OR7.OUT_OPTION"},
    {1037, 1, "KVR2K.AI_H0.OUT1"},
    {1037, 8, "KVR2K.AI_H0.OUT8"},
    {1038, 1, "KVR2K.AI_L0.OUT1"},
    {1038, 8, "KVR2K.AI_L0.OUT8"},
    {1039, 1, "KVR2K.SHIELD0.BYTE"},
    {1046, 7, "KVR2K.SHIELD7.OUT2"},
    {1250, 1, "KLIPER.DI0.OUT"},
    {1273, 1, "KLIPER.DI23.OUT"},
    {1274, 1, "KLIPER.DO0.IN"},
    {1285, 2, "KLIPER.DO11.OUT"},
    {1300, 1, "KVR7K.AI0.OUT"},
    {1307, 7, "KVR7K.AI7.OUT_SCALE"},
};

// Blanks at the end of a name, unlisted ids, the gaps between the ranges.
const PathCase kOtherPaths[] = {
    {117, 4, "H_CNT0.COEFFICIENT "},
    {15, 11, "AO0.SP_LO_LIM "},
    {1000, 4, "KVR2K.AI0.HIGH_ALM_OUT "},
    {1307, 2, "KVR7K.AI7.HIGH_ALM_OUT"},
    {1003, 9, "KVR2K.AI3.XD_SCALE"},
    {119, 8, "FUZZ0."},
    {119, 0, "FUZZ0."},
    {119, -1, "FUZZ0."},
    {1016, 15, "KVR2K.PID8."},
    {1285, 3, "KLIPER.DO11."},
    {0, 1, ""},
    {120, 1, ""},
    {999, 1, ""},
    {1047, 1, ""},
    {1249, 1, ""},
    {1286, 1, ""},
    {1299, 1, ""},
    {1308, 1, ""},
    {-1, 1, ""},
    {-1000, 1, ""},
    {INT_MIN, 1, ""},
    {INT_MAX, 1, ""},
};

// Each range is checked at both ends for instance and name. Ids 1300 to 1307 carry a KVR7K prefix
// but take names that match the ADAM4017 table, as {1307, 7} giving OUT_SCALE shows.
TEST(GetParaName, RangeEdges) {
    for (const PathCase& c : kRangeEdges) EXPECT_EQ(GetParaName(c.app, c.obj), c.path) << c.app << "," << c.obj;
}

// An ObjId outside the table keeps the prefix and adds an empty name, so {119, 8} gives FUZZ0. An
// application id in a gap between ranges gives an empty path. Trailing blanks in names pass
// through, so the KVR2K AI name for ObjId 4 ends with a blank and the KVR7K one does not.
TEST(GetParaName, TrailingBlanksUnlistedIdsAndGaps) {
    for (const PathCase& c : kOtherPaths) EXPECT_EQ(GetParaName(c.app, c.obj), c.path) << c.app << "," << c.obj;
}

}  // namespace
}  // namespace mxa::report
