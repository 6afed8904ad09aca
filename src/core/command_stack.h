// Pushing onto and replacing the command stack. The last id pushed runs first. While a
// firmware upgrade holds the stack (UpgradeHoldsStack), every change throws Error.
#pragma once

#include <initializer_list>
#include <span>

#include "core/state.h"

namespace mxa {

// Raises CmdTop and stores id with its argument; a push past the last entry throws
// Error::subscript and leaves CmdTop at the last entry, so the executor can still read the top.
void push_cmd(AppState& st, int16_t id, int32_t arg = 0);

// Stores id at entry index, the entries from index to the top moving up one place, so it
// runs right after the entry above it. Throws Error::subscript when the stack is full.
void insert_cmd(AppState& st, int16_t index, int16_t id, int32_t arg = 0);

// Gives every queued entry of id (entries 1..CmdTop) the argument arg, as when the
// operation reads one shared value at its run.
void set_queued_args(AppState& st, int16_t id, int32_t arg);

// Stores ids into entries 0..n-1 (entry 0: the idle poll of the link), each with argument
// 0, and sets CmdTop. The entries it discards unrun go to st.CmdDropWatchers.
void replace_cmds(AppState& st, std::span<const int16_t> ids);
inline void replace_cmds(AppState& st, std::initializer_list<int16_t> ids) {
    replace_cmds(st, std::span<const int16_t>(ids.begin(), ids.size()));
}

// Empties the stack down to entry 0 (the idle poll), also while an upgrade holds it: the
// connection stop and the upgrade's own end. The entries it discards go to the watchers.
void clear_cmds(AppState& st);

inline int16_t top_cmd(const AppState& st) { return st.CmdQueue[static_cast<size_t>(st.CmdTop)]; }
inline int32_t top_arg(const AppState& st) { return st.CmdArgQueue[static_cast<size_t>(st.CmdTop)]; }

}  // namespace mxa
