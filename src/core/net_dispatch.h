// The receive side of the Ethernet link: datagrams on the command socket, the service,
// status and sequence checks, and the dispatch by the request each reply answers.
#pragma once

#include <QHostAddress>
#include <cstdint>
#include <functional>
#include <tuple>

#include "wire/bytes.h"

namespace mxa {

class App;

// What a reply branch is found by: the service of the reply, the index of the request
// it answers, and its sub-index (for reads of index 107: its offset).
struct NetKey {
    bool write = false;
    int32_t index = 0;
    int32_t key = 0;
    // Matches every sub-index of the index that has no row of its own.
    static constexpr int32_t kAny = -1;
    friend bool operator<(const NetKey& a, const NetKey& b) {
        return std::tie(a.write, a.index, a.key) < std::tie(b.write, b.index, b.key);
    }
};

// The arrival event of the command socket.
void wsckR_W_DataArrival(App& app, const wire::Bytes& datagram, const QHostAddress& sender, quint16 sender_port);

// The checks and the dispatch of a datagram from the selected device; throws for a
// datagram too short for what is read.
void dispatch_net_reply(App& app, const wire::Bytes& datagram);

// The device's configuration image: the file named after the DeviceID is emptied when
// the read goes out, and every 10003/0 read reply appends its bytes 14...
QString image_file_name(const QString& device_id);
void start_image_file(App& app);
void store_image_block(App& app, const wire::Bytes& datagram);

}  // namespace mxa
