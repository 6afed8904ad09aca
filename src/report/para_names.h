// Parameter names of link ends: the name tables of the controller's and the slave
// devices' function blocks, and the parameter path that an AppId/ObjId pair stands for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mxa::report {

// One name table: the name of parameter ObjId (counted from 1), or the empty text for an
// ObjId that the table does not list. Names are kept exactly, trailing blanks included.
using ParaNameTable = std::string_view (*)(int32_t ObjId);

// The controller's block types.
std::string_view KVR8K_AI_Obj(int32_t ObjId);
std::string_view KVR8K_PID_Obj(int32_t ObjId);
std::string_view KVR8K_AO_Obj(int32_t ObjId);
std::string_view KVR8K_DI_Obj(int32_t ObjId);
std::string_view KVR8K_DO_Obj(int32_t ObjId);
std::string_view KVR8K_AND_Obj(int32_t ObjId);
std::string_view KVR8K_OR_Obj(int32_t ObjId);
std::string_view KVR8K_XOR_Obj(int32_t ObjId);
std::string_view KVR8K_CMP_Obj(int32_t ObjId);
std::string_view KVR8K_ADD_Obj(int32_t ObjId);
std::string_view KVR8K_SUB_Obj(int32_t ObjId);
std::string_view KVR8K_MUL_Obj(int32_t ObjId);
std::string_view KVR8K_DIV_Obj(int32_t ObjId);
std::string_view KVR8K_SQRT_Obj(int32_t ObjId);
std::string_view KVR8K_DTRIG_Obj(int32_t ObjId);
std::string_view KVR8K_TIMER_Obj(int32_t ObjId);
std::string_view KVR8K_COUNT_Obj(int32_t ObjId);
std::string_view KVR8K_O2MB_Obj(int32_t ObjId);
std::string_view KVR8K_O2MF_Obj(int32_t ObjId);
std::string_view KVR8K_H_CNT_Obj(int32_t ObjId);
std::string_view KVR8K_TREND_Obj(int32_t ObjId);
std::string_view KVR8K_FUZZ_Obj(int32_t ObjId);
// The slave devices' block types.
std::string_view KVR2K_AI_Obj(int32_t ObjId);
std::string_view KVR2K_PID_Obj(int32_t ObjId);
std::string_view KVR2K_DI_Obj(int32_t ObjId);
std::string_view KVR2K_AND_Obj(int32_t ObjId);
std::string_view KVR2K_OR_Obj(int32_t ObjId);
std::string_view KVR2K_AI_H_Obj(int32_t ObjId);
std::string_view KVR2K_AI_L_Obj(int32_t ObjId);
std::string_view KVR2K_SHIELD_Obj(int32_t ObjId);
std::string_view KLIPER_DI_Obj(int32_t ObjId);
std::string_view KLIPER_DO_Obj(int32_t ObjId);
std::string_view ADAM4017_AI_Obj(int32_t ObjId);

// The path of a link end: prefix, instance number, ".", the parameter's name. The empty
// text for an AppId outside every range; a path ending in "." for an unlisted ObjId.
std::string GetParaName(int32_t AppId, int32_t ObjId);

}  // namespace mxa::report
