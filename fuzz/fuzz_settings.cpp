// The settings file's reader on any bytes: never a crash, and whatever it reads
// comes back the same through the writer, both as a generic record and as the
// player's settings.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/nrbf.hpp"
#include "menus/persistent_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const engine::nrbf::ReadResult read = engine::nrbf::read(bytes);
    if (read.record.has_value() == !read.error.empty()) __builtin_trap();
    if (read.record) {
        const engine::nrbf::ReadResult again =
            engine::nrbf::read(engine::nrbf::write(*read.record));
        if (!again.record || !(*again.record == *read.record)) __builtin_trap();
    }

    std::string error;
    const auto settings = riichi::PlayerSettings::fromBytes(bytes, error);
    if (settings) {
        std::string again_error;
        const auto again = riichi::PlayerSettings::fromBytes(settings->toBytes(), again_error);
        // Compared as bytes: a stored NaN equals itself there.
        if (!again || again->toBytes() != settings->toBytes()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
