// The browser build is made without a SHA-256 library: the wall is still listed with its
// salt, but left unhashed (the developer overlay says so).
#include "table/wall_shuffle.hpp"

namespace riichi {

bool sha256Available() {
    return false;
}

std::string sha256Hex(std::string_view) {
    return {};
}

}  // namespace riichi
