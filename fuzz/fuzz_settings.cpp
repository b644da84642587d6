// The settings files' readers on any bytes: never a crash, whatever they accept is
// within every member's range, and it comes back the same through the writers (the
// binary record also as a generic record).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

    using riichi::Settings;
    std::vector<std::string> replaced;
    std::string error;
    Settings s;
    if (riichi::PlayerSettings::fromBytes(bytes, s, replaced, error)) {
        if (!riichi::inRange(s)) __builtin_trap();
        const std::vector<uint8_t> written = riichi::PlayerSettings::toBytes(s);
        Settings again;
        std::vector<std::string> again_replaced;
        if (!riichi::PlayerSettings::fromBytes(written, again, again_replaced, error) ||
            !again_replaced.empty() || !(again == s))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }

    // The same bytes as the second file's text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Settings t;
    std::vector<std::string> unknown;
    replaced.clear();
    error.clear();
    if (riichi::MoreSettingsText::fromText(text, t, unknown, replaced, error)) {
        if (!riichi::inRange(t)) __builtin_trap();
        Settings again;
        std::vector<std::string> again_unknown, again_replaced;
        const std::string written = riichi::MoreSettingsText::toText(t, unknown);
        if (!riichi::MoreSettingsText::fromText(written, again, again_unknown, again_replaced,
                                                error) ||
            !again_replaced.empty() || !(again == t))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
