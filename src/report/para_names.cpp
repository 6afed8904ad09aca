/*
 * Maps a link end's AppId/ObjId pair to a parameter path. Each block type gets a name function
 * from MXA_NAME_TABLE, which keeps its names in a function-local constexpr array looked up through
 * pick. GetParaName scans kRanges for the range holding the AppId. It numbers the instance from
 * that range's first AppId and appends the table's name for the ObjId. Controller ranges cover
 * 1..119 and slave ranges start at 1000. The gaps between them give the empty path, for example
 * 120..999, 1047..1249 and 1286..1299.
 */
#include "report/para_names.h"

#include <cstddef>

namespace mxa::report {

namespace {

// N is taken from the array, so adding a name to a table needs no other change.
template <size_t N>
std::string_view pick(const std::string_view (&names)[N], int32_t ObjId) {
    // ObjId counts from 1. Zero, negatives and anything past N give the empty view. The cast to
    // size_t comes only after the >= 1 check, so a negative never wraps. In the AI table, ObjId 12
    // gives "FIELD_VALUE" and 13 gives nothing.
    return ObjId >= 1 && static_cast<size_t>(ObjId) <= N ? names[ObjId - 1] : std::string_view();
}

}  // namespace

// Each table is its data and nothing else: the names of ObjId 1, 2, ... in order.
#define MXA_NAME_TABLE(fn, ...)                                    \
    std::string_view fn(int32_t ObjId) {                           \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
        return pick(names, ObjId);                                 \
    }

// Each expansion defines one function with the ParaNameTable signature, so its name can stand in
// kRanges. The names must be in ObjId order.
MXA_NAME_TABLE(KVR8K_AI_Obj, "Character", "MODE", "PV", "OUT", "XD_SCALE", "OUT_SCALE", "L_TYPE", "HIGH_ALM_OUT",
               "LOW_ALM_OUT", "HIGH_ALM_LIM", "LOW_ALM_LIM", "FIELD_VALUE")
MXA_NAME_TABLE(KVR8K_PID_Obj, "Character", "MODE", "PV", "SP", "OUT", "PV_SCALE", "IN", "CAS_IN", "GAIN", "RESET",
               "BAL_TIME", "RATE", "BKCAL_IN", "OUT_HI_LIM", "OUT_LO_LIM", "BKCAL_OUT", "PWM_OUT", "CTRLAREA",
               "WORK_TYPE", "OPTIONAL")
MXA_NAME_TABLE(KVR8K_AO_Obj, "Character", "MODE", "PV", "SP", "OUT", "PV_SCALE", "XD_SCALE", "READ_BACK", "CAS_IN",
               "SP_HI_LIM", "SP_LO_LIM ", "BKCAL_OUT")
MXA_NAME_TABLE(KVR8K_DI_Obj, "Character", "MODE", "OUT", "PV_FTIME", "OPTIONAL")
MXA_NAME_TABLE(KVR8K_DO_Obj, "Character", "MODE", "OUT", "CAS_IN", "OPTIONAL", "PWM_IN", "WORK_TYPE")
MXA_NAME_TABLE(KVR8K_AND_Obj, "Character", "MODE", "IN1", "IN2", "OUT", "OPTIONAL")
MXA_NAME_TABLE(KVR8K_OR_Obj, "Character", "MODE", "IN1", "IN2", "OUT")
MXA_NAME_TABLE(KVR8K_XOR_Obj, "Character", "MODE", "IN1", "IN2", "OUT")
MXA_NAME_TABLE(KVR8K_CMP_Obj, "Character", "MODE", "IN_P", "IN_N", "OUT_G", "OUT_L", "OUT_E", "OUT_T", "AREA",
               "CMPVALUE")
MXA_NAME_TABLE(KVR8K_ADD_Obj, "Character", "MODE", "IN_1", "IN_2", "OUT", "COEFFICIENT1", "COEFFICIENT2")
MXA_NAME_TABLE(KVR8K_SUB_Obj, "Character", "MODE", "IN_1", "IN_2", "OUT", "COEFFICIENT1", "COEFFICIENT2")
MXA_NAME_TABLE(KVR8K_MUL_Obj, "Character", "MODE", "IN_1", "IN_2", "OUT", "COEFFICIENT1")
MXA_NAME_TABLE(KVR8K_DIV_Obj, "Character", "MODE", "IN_1", "IN_2", "OUT", "COEFFICIENT1")
MXA_NAME_TABLE(KVR8K_SQRT_Obj, "Character", "MODE", "IN", "OUT")
MXA_NAME_TABLE(KVR8K_DTRIG_Obj, "Character", "MODE", "CLK", "IN", "OUT", "OUT_NOT", "SET", "RST", "TRIG_TYPE")
MXA_NAME_TABLE(KVR8K_TIMER_Obj, "Character", "MODE", "EN", "RST", "PT", "OUT", "OUT_NOT", "PV", "SP", "WORK_TYPE")
MXA_NAME_TABLE(KVR8K_COUNT_Obj, "Character", "MODE", "CLK_U", "CLK_D", "RST", "PT", "OUT", "OUT_NOT", "PV", "SP",
               "WORK_TYPE")
MXA_NAME_TABLE(KVR8K_O2MB_Obj, "Character", "MODE", "IN", "OUT1", "OUT2", "OPTIONAL")
MXA_NAME_TABLE(KVR8K_O2MF_Obj, "Character", "MODE", "IN", "OUT1", "OUT2")
MXA_NAME_TABLE(KVR8K_H_CNT_Obj, "Character", "MODE", "SP", "COEFFICIENT ", "COUNT_F", "SAVE_FLAG", "START_DATE",
               "END_DATE", "OUT", "PV", "FREQ", "COUNT")
MXA_NAME_TABLE(KVR8K_TREND_Obj, "Character", "MODE", "CHNL_INDEX", "EN ", "OUT", "CHNL_DATA ", "MAX")
MXA_NAME_TABLE(KVR8K_FUZZ_Obj, "Character", "MODE", "PV_SCALE", "OUT_SCALE ", "TAB", "IN ", "OUT")
MXA_NAME_TABLE(KVR2K_AI_Obj, "SENSOR", "ADJ_VALUE", "OUT", "HIGH_ALM_OUT ", "LOW_ALM_OUT", "RELATIVE_ALM_VALUE",
               "HIGH_ALM_LIM", "LOW_ALM_LIM ", "XD_SCALE", "OUT_SCALE ", "PRE_ALM")
MXA_NAME_TABLE(KVR2K_PID_Obj, "CTRL_MODE", "CTRL_METHOD", "SAMPLE_TIME", "SP", "KP", "TI", "TD", "CTRL_AREA", "AI_IN",
               "DI_IN", "DO_OUT", "START_ORDER", "PHASE_OFFSET", "CTRL_WORD")
MXA_NAME_TABLE(KVR2K_DI_Obj, "OUT")
MXA_NAME_TABLE(KVR2K_AND_Obj, "IN1", "IN2", "IN1_OPTION", "IN2_OPTION", "OUT", "OUT_OPTION")
MXA_NAME_TABLE(KVR2K_OR_Obj, "IN1", "IN2", "IN1_OPTION", "IN2_OPTION", "OUT", "OUT_OPTION")
MXA_NAME_TABLE(KVR2K_AI_H_Obj, "OUT1", "OUT2", "OUT3", "OUT4", "OUT5", "OUT6", "OUT7", "OUT8")
MXA_NAME_TABLE(KVR2K_AI_L_Obj, "OUT1", "OUT2", "OUT3", "OUT4", "OUT5", "OUT6", "OUT7", "OUT8")
MXA_NAME_TABLE(KVR2K_SHIELD_Obj, "BYTE", "IN_H", "IN_L", "IN_H_OPERATION", "IN_L_OPERATION", "OUT1", "OUT2")
MXA_NAME_TABLE(KLIPER_DI_Obj, "OUT")
MXA_NAME_TABLE(KLIPER_DO_Obj, "IN", "OUT")
MXA_NAME_TABLE(ADAM4017_AI_Obj, "OUT", "HIGH_ALM_OUT", "LOW_ALM_OUT", "HIGH_ALM_LIM", "LOW_ALM_LIM", "XD_SCALE",
               "OUT_SCALE")

#undef MXA_NAME_TABLE

namespace {

// One AppId range: the block instances first..last (instance 0 at first) of one type.
struct ParaNameRange {
    // AppId of instance 0.
    int32_t first;
    // Inclusive. Types with first equal to last have only instance 0.
    int32_t last;
    // Written before the instance number. The slave prefixes carry a dotted device part, such as
    // "KVR2K.AI".
    std::string_view prefix;
    // Name function applied to the ObjId.
    ParaNameTable table;
};

// Fixed and in AppId order; no two overlap.
constexpr ParaNameRange kRanges[] = {
    {1, 6, "AI", KVR8K_AI_Obj},
    {7, 14, "PID", KVR8K_PID_Obj},
    {15, 16, "AO", KVR8K_AO_Obj},
    {17, 24, "DI", KVR8K_DI_Obj},
    {25, 32, "DO", KVR8K_DO_Obj},
    {33, 42, "AND", KVR8K_AND_Obj},
    {43, 50, "OR", KVR8K_OR_Obj},
    {51, 58, "XOR", KVR8K_XOR_Obj},
    {59, 66, "CMP", KVR8K_CMP_Obj},
    {67, 70, "ADD", KVR8K_ADD_Obj},
    {71, 74, "SUB", KVR8K_SUB_Obj},
    {75, 78, "MUL", KVR8K_MUL_Obj},
    {79, 82, "DIV", KVR8K_DIV_Obj},
    {83, 84, "SQRT", KVR8K_SQRT_Obj},
    {85, 92, "DTRIG", KVR8K_DTRIG_Obj},
    {93, 96, "TIMER", KVR8K_TIMER_Obj},
    {97, 100, "COUNT", KVR8K_COUNT_Obj},
    {101, 108, "O2MB", KVR8K_O2MB_Obj},
    {109, 116, "O2MF", KVR8K_O2MF_Obj},
    {117, 117, "H_CNT", KVR8K_H_CNT_Obj},
    {118, 118, "TREND", KVR8K_TREND_Obj},
    {119, 119, "FUZZ", KVR8K_FUZZ_Obj},
    {1000, 1007, "KVR2K.AI", KVR2K_AI_Obj},
    {1008, 1016, "KVR2K.PID", KVR2K_PID_Obj},
    {1017, 1020, "KVR2K.DI", KVR2K_DI_Obj},
    {1021, 1028, "KVR2K.AND", KVR2K_AND_Obj},
    {1029, 1036, "KVR2K.OR", KVR2K_OR_Obj},
    {1037, 1037, "KVR2K.AI_H", KVR2K_AI_H_Obj},
    {1038, 1038, "KVR2K.AI_L", KVR2K_AI_L_Obj},
    {1039, 1046, "KVR2K.SHIELD", KVR2K_SHIELD_Obj},
    {1250, 1273, "KLIPER.DI", KLIPER_DI_Obj},
    {1274, 1285, "KLIPER.DO", KLIPER_DO_Obj},
    {1300, 1307, "KVR7K.AI", ADAM4017_AI_Obj},
};

}  // namespace

// Linear scan where the first match returns. The ranges are disjoint, so at most one can match.
std::string GetParaName(int32_t AppId, int32_t ObjId) {
    for (const ParaNameRange& r : kRanges) {
        if (AppId < r.first || AppId > r.last) continue;
        std::string path(r.prefix);
        // AppId 9 falls in the PID range 7..14, giving instance 2. With ObjId 4 the path is
        // "PID2.SP". AppId 1003 with ObjId 3 gives "KVR2K.AI3.OUT".
        path += std::to_string(AppId - r.first);
        path += '.';
        path += r.table(ObjId);
        return path;
    }
    // print_link writes this empty path as it stands.
    return {};
}

}  // namespace mxa::report
