// Short names: the strict reader, the lenient constructor, and the way back.
// A strict read must round-trip through getShortName, and the lenient reader
// must agree with it on every name the strict one accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tiles/short_names.hpp"
#include "tiles/tile_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using riichi::MahjongTileData;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    MahjongTileData strict;
    const bool accepted = riichi::parseShortName(text, strict);
    if (accepted) {
        if (!strict.isValid() || strict.getShortName() != text) __builtin_trap();
        if (strict.toInt() < 0 || strict.toInt() > 33) __builtin_trap();
    }

    // Lenient: only two characters looked at, bad ones leave a null part.
    const MahjongTileData lenient(text);
    const std::string name = lenient.getName();
    const std::string short_name = lenient.getShortName();
    if (accepted && !(lenient == strict)) __builtin_trap();
    if (name.empty() || short_name.empty()) __builtin_trap();

    // Every integer form of a real tile comes back from its short name.
    if (size > 0) {
        const MahjongTileData t = MahjongTileData::fromInt(data[0] % 34);
        MahjongTileData back;
        if (!t.isValid() || !riichi::parseShortName(t.getShortName(), back) || !(back == t))
            __builtin_trap();
    }
    return 0;
}
