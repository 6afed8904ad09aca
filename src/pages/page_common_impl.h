// The template part of page_common.h.
#pragma once

#include <optional>

#include "core/app.h"
#include "core/executor.h"

namespace mxa {

template <class Decode, class Apply>
void page_read_reply(App& app, const char* where, wire::ByteView payload, Decode decode, const QString& success,
                     Apply apply) {
    // The block is held in an optional so that a failed decode leaves nothing to apply, and the
    // early return skips resume_executor.
    std::optional<decltype(decode(payload))> block;
    if (!app.trap(where, [&] { block.emplace(decode(payload)); })) return;
    if (!success.isEmpty()) app.set_status(success);
    // A failing apply is only logged; the executor still resumes.
    app.trap(where, [&] { apply(*block); });
    resume_executor(app);
}

}  // namespace mxa
