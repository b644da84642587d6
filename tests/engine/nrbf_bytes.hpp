#pragma once
// Hand-built binary object streams for the reader's tests: each record written
// out byte by byte as the format lays it out, without the writer under test.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace nrbf_test {

struct StreamBytes {
    std::vector<uint8_t> bytes;

    StreamBytes& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBytes& raw(std::initializer_list<uint8_t> v) {
        bytes.insert(bytes.end(), v);
        return *this;
    }
    /// Little-endian, as every number of the format.
    StreamBytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    StreamBytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    /// A string with its length in 7-bit groups before it.
    StreamBytes& str(std::string_view s) {
        size_t n = s.size();
        while (n >= 0x80) {
            u8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }

    // Whole records.
    StreamBytes& header(int32_t root_id) { return u8(0x00).i32(root_id).i32(-1).i32(1).i32(0); }
    StreamBytes& library(int32_t id, std::string_view name) { return u8(0x0c).i32(id).str(name); }
    StreamBytes& reference(int32_t id) { return u8(0x09).i32(id); }
    StreamBytes& int32Array(int32_t id, std::initializer_list<int32_t> values) {
        u8(0x0f).i32(id).i32(static_cast<int32_t>(values.size())).u8(8);
        for (const int32_t v : values) i32(v);
        return *this;
    }
    StreamBytes& end() { return u8(0x0b); }
};

}  // namespace nrbf_test
