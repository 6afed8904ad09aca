#include "sim/net_replies.h"

#include <algorithm>

#include "sim/net_exchanges.h"
#include "wire/net_frame.h"

namespace mxa::sim {

std::optional<wire::Bytes> net_reply(DeviceState& state, wire::ByteView datagram) {
    const std::optional<wire::NetRequest> req = wire::parse_request(datagram);
    if (!req) return std::nullopt;
    const auto table = net_exchanges();

    if (req->service == wire::kNetSvcRead) {
        const NetExchange* row = find_net_exchange(table, req->service, req->index, req->sub);
        if (!row) return std::nullopt;
        wire::Bytes payload(row->reply_len, 0);
        if (auto it = state.net_read_payloads.find(read_key(*row, req->offset)); it != state.net_read_payloads.end())
            std::copy_n(it->second.begin(), std::min(it->second.size(), payload.size()), payload.begin());
        return wire::make_reply(req->service, true, req->seq, payload);
    }

    const NetExchange* row = find_net_exchange(table, req->service, req->index, req->sub, req->payload.size());
    if (!row) {
        if (!knows_net_item(table, req->service, req->index, req->sub)) return std::nullopt;
        return wire::make_reply(req->service, false, req->seq, {});
    }
    state.net_writes[{req->index, req->sub}] = req->payload;
    return wire::make_reply(req->service, true, req->seq, {});
}

}  // namespace mxa::sim
