#include "core/command_stack.h"

#include <vector>

#include "wire/error.h"

namespace mxa {

namespace {
// While an upgrade holds the stack, nothing may run between its blocks.
void check_not_held(const AppState& st) {
    if (st.UpgradeHoldsStack) throw Error(0, "固件升级进行中，命令未排队");
}

// Entries 1..CmdTop, which a replacement is about to discard.
std::vector<int16_t> queued(const AppState& st) {
    return {st.CmdQueue.begin() + 1, st.CmdQueue.begin() + 1 + st.CmdTop};
}

// The watchers hear of the discarded entries once the stack holds its new content.
void tell_dropped(AppState& st, const std::vector<int16_t>& dropped) {
    if (dropped.empty()) return;
    // A copy: a watcher may add or remove watchers.
    const auto watchers = st.CmdDropWatchers;
    for (const auto& w : watchers)
        if (w) w(dropped);
}
}  // namespace

void push_cmd(AppState& st, int16_t id, int32_t arg) {
    check_not_held(st);
    if (st.CmdTop >= kCmdQueueLast) throw Error::subscript();
    ++st.CmdTop;
    st.CmdQueue[static_cast<size_t>(st.CmdTop)] = id;
    st.CmdArgQueue[static_cast<size_t>(st.CmdTop)] = arg;
}

void insert_cmd(AppState& st, int16_t index, int16_t id, int32_t arg) {
    check_not_held(st);
    if (st.CmdTop >= kCmdQueueLast || index < 1 || index > st.CmdTop + 1) throw Error::subscript();
    for (int16_t k = st.CmdTop; k >= index; --k) {
        st.CmdQueue[static_cast<size_t>(k + 1)] = st.CmdQueue[static_cast<size_t>(k)];
        st.CmdArgQueue[static_cast<size_t>(k + 1)] = st.CmdArgQueue[static_cast<size_t>(k)];
    }
    st.CmdQueue[static_cast<size_t>(index)] = id;
    st.CmdArgQueue[static_cast<size_t>(index)] = arg;
    ++st.CmdTop;
}

void set_queued_args(AppState& st, int16_t id, int32_t arg) {
    for (int16_t k = 1; k <= st.CmdTop; ++k)
        if (st.CmdQueue[static_cast<size_t>(k)] == id) st.CmdArgQueue[static_cast<size_t>(k)] = arg;
}

void replace_cmds(AppState& st, std::span<const int16_t> ids) {
    check_not_held(st);
    if (ids.empty() || ids.size() > st.CmdQueue.size()) throw Error::subscript();
    const std::vector<int16_t> dropped = queued(st);
    size_t i = 0;
    for (int16_t id : ids) {
        st.CmdArgQueue[i] = 0;
        st.CmdQueue[i++] = id;
    }
    st.CmdTop = static_cast<int16_t>(ids.size() - 1);
    tell_dropped(st, dropped);
}

void clear_cmds(AppState& st) {
    const std::vector<int16_t> dropped = queued(st);
    st.CmdTop = 0;
    tell_dropped(st, dropped);
}

}  // namespace mxa
