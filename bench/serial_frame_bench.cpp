// The serial frame's hot paths: building the largest request (a firmware block) with
// its CRC, and checking a reply of typical length.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "wire/serial_frame.h"

namespace {

mxa::wire::Bytes pattern(size_t n) {
    mxa::wire::Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    return b;
}

// make_frame with a 512-byte payload: 519 bytes, CRC over 513 of them.
void BM_MakeFrame519(benchmark::State& state) {
    const mxa::wire::Bytes payload = pattern(mxa::wire::kMaxFrame - mxa::wire::kMinFrame);
    for (auto _ : state) {
        mxa::wire::Bytes frame = mxa::wire::make_frame(0x3C, payload);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(mxa::wire::kMaxFrame));
}
BENCHMARK(BM_MakeFrame519);

// The CRC alone over the same 513 bytes.
void BM_Crc16Block(benchmark::State& state) {
    const mxa::wire::Bytes data = pattern(513);
    for (auto _ : state) benchmark::DoNotOptimize(mxa::wire::crc16(data));
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_Crc16Block);

// check_reply of an intact 111-byte reply.
void BM_CheckReply111(benchmark::State& state) {
    const mxa::wire::Bytes reply = mxa::wire::make_frame(0x21, pattern(111 - mxa::wire::kMinFrame));
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply.data());
        benchmark::DoNotOptimize(mxa::wire::check_reply(reply));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(reply.size()));
}
BENCHMARK(BM_CheckReply111);

}  // namespace
