/*
 * Answers one command-port datagram from the device state alone. A read finds its table row by
 * service, index and sub. It then fills a zeroed payload of the row's reply length from the first
 * source holding its key: the slave table, the built records, the stored read payloads, then
 * calibration. A write is also matched by its payload length, then kept in three places in turn.
 */
#include "sim/net_replies.h"

#include <algorithm>

#include "sim/net_exchanges.h"
#include "sim/record_writes.h"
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
        // Copies at most reply_len bytes: with reply_len 8, a 5-byte source leaves bytes 5 to 7
        // zero and a 12-byte source loses its last 4.
        const auto fill = [&payload](const wire::Bytes& from) {
            std::copy_n(from.begin(), std::min(from.size(), payload.size()), payload.begin());
        };
        const NetKey key = read_key(*row, req->offset);
        bool muted = false;
        const std::optional<wire::Bytes> slave = slave_net_payload(state.slave_table, key, muted);
        // A muted slave entry silences the reply even for a read the table knows.
        if (muted) return std::nullopt;
        if (slave)
            fill(*slave);
        else if (const std::optional<wire::Bytes> built = record_payload(state, key))
            fill(*built);
        else if (auto it = state.net_read_payloads.find(key); it != state.net_read_payloads.end())
            fill(it->second);
        else if (const std::optional<wire::Bytes> calib = calib_net_read(state.calib, key.index, key.sub))
            fill(*calib);
        return wire::make_reply(req->service, true, req->seq, payload);
    }

    const NetExchange* row = find_net_exchange(table, req->service, req->index, req->sub, req->payload.size());
    if (!row) {
        // An unknown item gets silence; a known item written at a length no row takes gets a
        // negative reply.
        if (!knows_net_item(table, req->service, req->index, req->sub)) return std::nullopt;
        return wire::make_reply(req->service, false, req->seq, {});
    }
    state.net_writes[{req->index, req->sub}] = req->payload;
    calib_net_write(state.calib, req->index, req->sub, req->payload);
    apply_net_write(state, req->index, req->sub, req->payload);
    return wire::make_reply(req->service, true, req->seq, {});
}

}  // namespace mxa::sim
