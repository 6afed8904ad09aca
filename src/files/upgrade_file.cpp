/*
 * Turns a firmware image into a list of fixed-size blocks and refuses images that are empty or too
 * long. read_upgrade_blocks checks the file's type and size before allocating anything, reads the
 * file whole and passes it to cut_upgrade_blocks, which pads the tail of the last block with 0xFF.
 */
#include "files/upgrade_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "wire/upgrade_frames.h"

namespace mxa {

std::optional<std::vector<wire::Bytes>> cut_upgrade_blocks(wire::ByteView image) {
    constexpr size_t kBlock = wire::kUpgradeBlockSize;
    // The size limit is checked here as well, so callers that pass an image directly get the same
    // limit as the file reader.
    if (image.empty() || image.size() > kMaxUpgradeFileBytes) return std::nullopt;
    // Rounds up: with 512-byte blocks, an image of 1025 bytes gives (1025 + 511) / 512 = 3 blocks.
    const size_t n = (image.size() + kBlock - 1) / kBlock;
    // Each block starts as all 0xFF, so the copy below only overwrites the image's own bytes; in
    // the 1025-byte case, the third block keeps 511 bytes of 0xFF.
    std::vector<wire::Bytes> blocks(n, wire::Bytes(kBlock, 0xFF));
    for (size_t k = 0; k < n; ++k) {
        const size_t from = k * kBlock;
        // Equal to kBlock for every block except possibly the last, which gets only the remainder.
        const size_t len = std::min(kBlock, image.size() - from);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(from), len, blocks[k].begin());
    }
    return blocks;
}

std::optional<std::vector<wire::Bytes>> read_upgrade_blocks(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error_code form, a path that cannot be examined yields false rather than a throw.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // ec is checked too because file_size reports its failure through ec, not through a throw.
    if (ec || size == 0 || size > kMaxUpgradeFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    wire::Bytes image(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // A file that shrank while it was read is refused rather than cut short.
    if (in.gcount() != static_cast<std::streamsize>(image.size())) return std::nullopt;
    return cut_upgrade_blocks(image);
}

}  // namespace mxa
