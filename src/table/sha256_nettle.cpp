// SHA-256 from nettle (Debian's nettle-dev).
#include <nettle/sha2.h>

#include "table/wall_shuffle.hpp"

namespace riichi {

bool sha256Available() {
    return true;
}

std::string sha256Hex(std::string_view bytes) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size_t{2} * SHA256_DIGEST_SIZE);
    for (const uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 0xf];
    }
    return out;
}

}  // namespace riichi
