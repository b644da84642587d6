/*
 * Converts one class record, whose members are primitives, strings or primitive arrays, to an NRBF
 * byte stream and back. write lays out a header, an optional library, the class with its
 * primitives in place, and then the strings and arrays the class refers to by id. read gives the
 * bytes to a Parser that works in two steps: parse walks the records up to the end record and
 * files each object under its id, then resolveRoot copies the referenced strings and arrays into
 * the members. The second step is needed because a reference may stand before the object it names.
 * The first failure, with its byte offset, becomes the result's error.
 */
#include "engine/nrbf.hpp"

#include <bit>
#include <limits>
#include <map>
#include <utility>

#include "engine/log.hpp"

// Sections: Values, Writer, Reader.

namespace engine::nrbf {

namespace {

// The record types of the format that this code meets.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

// Ids the writer gives out: the class, its library, then strings and arrays from 3 up, so no two
// collide. The reader does not depend on these numbers.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstValueId = 3;

/// Bytes of a fixed-size primitive; 0 for the variable-length ones (Char, Decimal) and
/// for those that carry no member value (Null, String, unknown numbers).
size_t fixedSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Also reached by numbers without an enumerator, since the reader casts a raw byte to this
        // type.
        default:
            return 0;
    }
}

// Both the writer and the reader admit a type only through this test, so past it a fixedSize of 0
// can only mean Char or Decimal, which have branches of their own.
bool isValueType(PrimitiveType t) {
    return fixedSize(t) > 0 || t == PrimitiveType::Char || t == PrimitiveType::Decimal;
}

}  // namespace

// ---- Values --------------------------------------------------------------------------

std::string_view primitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Numbers outside the enumeration fall out of the switch to here, so an error message can name
    // a type read from a stream.
    return "unknown";
}

Primitive Primitive::boolean(bool v) {
    return {PrimitiveType::Boolean, v ? 1u : 0u, {}};
}

Primitive Primitive::int32(int32_t v) {
    // Going through uint32_t keeps the upper half of `bits` zero: -1 is held as 0xFFFFFFFF, not
    // sign-extended to 64 bits.
    return {PrimitiveType::Int32, std::bit_cast<uint32_t>(v), {}};
}

Primitive Primitive::single(float v) {
    return {PrimitiveType::Single, std::bit_cast<uint32_t>(v), {}};
}

// Takes the low 32 bits without looking at `type`, so the caller must know that the value is an
// Int32.
int32_t Primitive::asInt32() const {
    return std::bit_cast<int32_t>(static_cast<uint32_t>(bits));
}

float Primitive::asSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

namespace {
// Leaves `type` at Member's default; write puts the value in place only if that is
// BinaryType::Primitive.
Member primitiveMember(std::string name, PrimitiveType type, Primitive value) {
    Member m;
    m.name = std::move(name);
    m.primitive = type;
    m.value = std::move(value);
    return m;
}
}  // namespace

Member Member::int32(std::string name, int32_t v) {
    return primitiveMember(std::move(name), PrimitiveType::Int32, Primitive::int32(v));
}

Member Member::single(std::string name, float v) {
    return primitiveMember(std::move(name), PrimitiveType::Single, Primitive::single(v));
}

Member Member::boolean(std::string name, bool v) {
    return primitiveMember(std::move(name), PrimitiveType::Boolean, Primitive::boolean(v));
}

// An empty span gives an array of length 0, which is written as an array record and is not the
// same as a null member.
Member Member::int32Array(std::string name, std::span<const int32_t> values) {
    Member m;
    m.name = std::move(name);
    m.type = BinaryType::PrimitiveArray;
    m.primitive = PrimitiveType::Int32;
    for (const int32_t v : values) m.elements.push_back(Primitive::int32(v));
    return m;
}

// Searches in order, so the first of several members with one name is found. The pointer leads
// into `members` and is lost when that vector reallocates.
const Member* ClassRecord::find(std::string_view member_name) const {
    for (const Member& m : members)
        if (m.name == member_name) return &m;
    return nullptr;
}

// ---- Writer --------------------------------------------------------------------------

namespace {

// Builds the stream in memory. Numbers are split by shifting, so the output is little-endian on
// any host.
class ByteWriter {
  public:
    void u8(uint8_t v) { out_.push_back(v); }
    void record(RecordType t) { u8(static_cast<uint8_t>(t)); }
    void i32(int32_t v) { le(std::bit_cast<uint32_t>(v), 4); }
    // Low byte first: 0x0102 in 2 bytes is written as 02 01. `size` may be at most 8, the width of
    // `bits`.
    void le(uint64_t bits, size_t size) {
        for (size_t i = 0; i < size; ++i) u8(static_cast<uint8_t>(bits >> (8 * i)));
    }
    /// The length in 7-bit groups, low group first, the high bit marking more to come.
    void lengthPrefixed(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // For 300 the first pass writes 0xAC (the low seven bits, 0x2C, with the high bit set) and
        // leaves 2, so the bytes are AC 02. A length below 128 takes one byte.
        while (n >= 0x80) {
            u8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Goes by the declared `type`, not by p.type, because the stream states the type once for a
    // member or a whole array. A Char is written as its bare UTF-8 bytes, a Decimal as text with a
    // length before it.
    void primitive(PrimitiveType type, const Primitive& p) {
        if (type == PrimitiveType::Char)
            out_.insert(out_.end(), p.text.begin(), p.text.end());
        else if (type == PrimitiveType::Decimal)
            lengthPrefixed(p.text);
        else
            le(p.bits, fixedSize(type));
    }
    std::vector<uint8_t> take() { return std::move(out_); }

  private:
    std::vector<uint8_t> out_;
};

// Tells which members write has a layout for. A primitive or array whose element type holds no
// value is refused, as it would announce a value and then write no bytes.
bool writable(const Member& m) {
    switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return isValueType(m.primitive);
        case BinaryType::String:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<uint8_t> write(const ClassRecord& record) {
    // Filtered before anything is written, so that the member count, names, types and values below
    // all run over the same list and stay in step. The pointers lead into `record`.
    std::vector<const Member*> members;
    for (const Member& m : record.members) {
        if (writable(m))
            members.push_back(&m);
        else
            debugLog("NRBF writer: member ", m.name, " of ", record.name,
                     " is neither a primitive, a string nor a primitive array; left out");
    }

    ByteWriter w;
    w.record(RecordType::SerializedStreamHeader);
    w.i32(kRootId);
    w.i32(-1);  // header id
    w.i32(1);   // major version
    w.i32(0);   // minor version

    // An empty library name selects the record type that carries no library id. The same flag
    // decides on the library record, the class's record type and the closing id, which must agree
    // or a reader loses its place.
    const bool system_class = record.library.empty();
    if (!system_class) {
        w.record(RecordType::BinaryLibrary);
        w.i32(kLibraryId);
        w.lengthPrefixed(record.library);
    }

    w.record(system_class ? RecordType::SystemClassWithMembersAndTypes
                          : RecordType::ClassWithMembersAndTypes);
    w.i32(kRootId);
    w.lengthPrefixed(record.name);
    w.i32(static_cast<int32_t>(members.size()));
    // The layout goes by column: first the names, then the binary types, then the primitive types.
    // A string has no entry in the last column, so the reader has to skip it there too.
    for (const Member* m : members) w.lengthPrefixed(m->name);
    for (const Member* m : members) w.u8(static_cast<uint8_t>(m->type));
    for (const Member* m : members)
        if (m->type != BinaryType::String) w.u8(static_cast<uint8_t>(m->primitive));
    if (!system_class) w.i32(kLibraryId);

    // Values: primitives in place, the rest by reference to the records that follow.
    int32_t next_id = kFirstValueId;
    std::vector<std::pair<int32_t, const Member*>> referenced;
    for (const Member* m : members) {
        // Tested before is_null, so that flag has no effect on a primitive, which has no null form
        // in the stream.
        if (m->type == BinaryType::Primitive) {
            w.primitive(m->primitive, m->value);
        } else if (m->is_null) {
            w.record(RecordType::ObjectNull);
        } else {
            w.record(RecordType::MemberReference);
            w.i32(next_id);
            // The id just written in the reference is kept for the record itself. For an int, a
            // string and an array, the string gets 3 and the array 4.
            referenced.emplace_back(next_id++, m);
        }
    }
    // Follows the order in which the ids were given, so the records come out with rising ids. Here
    // the type can only be a string or a primitive array.
    for (const auto& [id, m] : referenced) {
        if (m->type == BinaryType::String) {
            w.record(RecordType::BinaryObjectString);
            w.i32(id);
            w.lengthPrefixed(m->text);
        } else {
            w.record(RecordType::ArraySinglePrimitive);
            w.i32(id);
            w.i32(static_cast<int32_t>(m->elements.size()));
            w.u8(static_cast<uint8_t>(m->primitive));
            for (const Primitive& e : m->elements) w.primitive(m->primitive, e);
        }
    }
    w.record(RecordType::MessageEnd);
    return w.take();
}

// ---- Reader --------------------------------------------------------------------------

namespace {

// Reads one stream, once: run moves the finished record out, and the position and error are not
// reset. The bytes are only viewed, so they must outlive the parser.
class Parser {
  public:
    explicit Parser(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    ReadResult run() {
        ReadResult result;
        // References are resolved only after the whole stream has parsed. Each path that leaves
        // `record` empty has gone through failAt, so the error is then set.
        if (parse()) {
            if (auto root = resolveRoot()) result.record = std::move(*root);
        }
        if (!result.record) result.error = error_;
        return result;
    }

  private:
    // The class as read, with its references still open. `refs` and `ref_at` run parallel to
    // record.members; the offset is kept so that a reference found bad later can still be reported
    // where it stood.
    struct ClassObject {
        ClassRecord record;
        std::vector<int32_t> refs;   // per member: the object it refers to, 0 for none
        std::vector<size_t> ref_at;  // per member: where its reference was read
    };
    struct ArrayObject {
        PrimitiveType type;
        std::vector<Primitive> elements;
    };
    enum class Kind : uint8_t { Class, Array, String };
    // Says where an object of a given id is stored. An index stays valid while the vectors grow,
    // which a pointer would not.
    struct Object {
        Kind kind;
        size_t index;  // into classes_, arrays_ or strings_
    };

    // -- Failure: the first message wins, with the byte it was found at.
    bool fail(std::string_view what) { return failAt(pos_, what); }
    // Returns false so that a caller can report and leave in one statement. A later message does
    // not replace the first, which is nearest the cause.
    bool failAt(size_t at, std::string_view what) {
        if (error_.empty()) error_ = "at byte " + std::to_string(at) + ": " + std::string(what);
        return false;
    }

    // -- Bytes.
    size_t left() const { return bytes_.size() - pos_; }
    bool need(size_t n, std::string_view what) {
        // Compared with what is left rather than by adding n to pos_, so a huge n cannot wrap
        // around and pass.
        if (n <= left()) return true;
        return fail("the stream ends inside " + std::string(what) + " (" + std::to_string(n) +
                    " bytes needed, " + std::to_string(left()) + " left)");
    }
    bool u8(uint8_t& v, std::string_view what) {
        if (!need(1, what)) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool le(uint64_t& v, size_t size, std::string_view what) {
        if (!need(size, what)) return false;
        v = 0;
        // The byte is widened before the shift, because the shift reaches 56 bits for an 8-byte
        // value and a plain int is too narrow for that.
        for (size_t i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += size;
        return true;
    }
    bool i32(int32_t& v, std::string_view what) {
        uint64_t bits = 0;
        if (!le(bits, 4, what)) return false;
        v = std::bit_cast<int32_t>(static_cast<uint32_t>(bits));
        return true;
    }
    /// A count that must be 0 .. `max` and, at `min_bytes` each, fit in what is left.
    bool count(int32_t& n, int32_t max, size_t min_bytes, std::string_view what) {
        // Kept so that the messages point at the count itself and not at the byte after it.
        const size_t at = pos_;
        if (!i32(n, what)) return false;
        if (n < 0) return failAt(at, std::string(what) + " " + std::to_string(n) + " is negative");
        if (n > max)
            return failAt(at, std::string(what) + " " + std::to_string(n) +
                                  " is over the limit of " + std::to_string(max));
        // Checked before the caller sizes anything by n. With a minimum of 2 bytes each and 10
        // bytes left, a count of 6 is refused. By now n is known not to be negative, so the cast
        // keeps its value.
        if (static_cast<size_t>(n) * min_bytes > left())
            return failAt(at, std::string(what) + " " + std::to_string(n) +
                                  " runs past the end of the stream");
        return true;
    }
    /// A length in 7-bit groups (at most five bytes, at most 2^31 - 1), then its bytes.
    bool lengthPrefixed(std::string& s, std::string_view what) {
        const size_t at = pos_;
        uint64_t n = 0;
        for (int group = 0;; ++group) {
            uint8_t b = 0;
            if (!u8(b, what)) return false;
            // Each byte adds seven bits, low group first: AC 02 gives 0x2C + (2 << 7) = 300.
            n |= static_cast<uint64_t>(b & 0x7f) << (7 * group);
            if ((b & 0x80) == 0) break;
            if (group == 4) return failAt(at, std::string(what) + " has a length of over 5 bytes");
        }
        // Five groups carry up to 35 bits, more than an int32 length can hold; the 64-bit n keeps
        // them all, so the excess is seen here and not cut off.
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return failAt(at, std::string(what) + " length is out of range");
        if (n > left())
            return failAt(at, std::string(what) + " of " + std::to_string(n) +
                                  " bytes runs past the end of the stream");
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(n));
        pos_ += static_cast<size_t>(n);
        return true;
    }
    bool primitiveType(PrimitiveType& t, std::string_view what) {
        const size_t at = pos_;
        uint8_t b = 0;
        if (!u8(b, what)) return false;
        // The cast takes any byte, known or not; the test after it lets through only types that
        // primitive can read.
        t = static_cast<PrimitiveType>(b);
        if (!isValueType(t))
            return failAt(at, std::string(what) + " has primitive type " + std::to_string(b) +
                                  ", which holds no value");
        return true;
    }
    bool primitive(PrimitiveType type, Primitive& p) {
        p.type = type;
        if (type == PrimitiveType::Decimal) return lengthPrefixed(p.text, "a Decimal");
        if (type == PrimitiveType::Char) {
            // One UTF-8 character: the lead byte gives its length.
            const size_t at = pos_;
            if (!need(1, "a Char")) return false;
            const uint8_t lead = bytes_[pos_];
            // The high bits of the lead byte tell the length: 0x41 gives 1, 0xC3 gives 2 and 0xE2
            // gives 3. A continuation byte such as 0x80 matches no pattern and gives 0.
            const size_t n = lead < 0x80             ? 1
                             : (lead & 0xe0) == 0xc0 ? 2
                             : (lead & 0xf0) == 0xe0 ? 3
                             : (lead & 0xf8) == 0xf0 ? 4
                                                     : 0;
            if (n == 0)
                return failAt(at, "a Char starts with a byte that starts no UTF-8 character");
            if (!need(n, "a Char")) return false;
            // The remaining bytes must each have the form 10xxxxxx. pos_ moves only after all of
            // them have passed.
            for (size_t i = 1; i < n; ++i)
                if ((bytes_[pos_ + i] & 0xc0) != 0x80)
                    return failAt(at, "a Char is not one UTF-8 character");
            p.text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
            pos_ += n;
            return true;
        }
        return le(p.bits, fixedSize(type), primitiveTypeName(type));
    }

    // -- Records.
    /// Reads a record's type and counts it, unless it is a reference or a null (which the
    /// member limit bounds).
    bool recordType(RecordType& t) {
        uint8_t b = 0;
        // Told apart from a record cut short: here the stream stops cleanly between records but
        // lacks its end record.
        if (left() == 0) return fail("the stream ends before its end record");
        if (!u8(b, "a record")) return false;
        t = static_cast<RecordType>(b);
        if (t == RecordType::MemberReference || t == RecordType::ObjectNull) return true;
        // The header and the end record count towards the limit too. The type byte has already
        // been taken, so the message below uses pos_ - 1.
        if (++records_ <= kMaxRecords) return true;
        return failAt(pos_ - 1, "more than " + std::to_string(kMaxRecords) + " records");
    }
    // Files an object under its id; the class, arrays and strings share one set of ids. Id 0 is
    // refused because `refs` uses it for no reference. `index` is the place the object is about to
    // take, so the caller must append it right after.
    bool newObject(int32_t id, size_t at, Kind kind, size_t index) {
        if (id == 0) return failAt(at, "object id 0 names no object");
        if (!objects_.emplace(id, Object{kind, index}).second)
            return failAt(at, "object id " + std::to_string(id) + " is used twice");
        return true;
    }

    bool parse() {
        RecordType t{};
        if (!recordType(t)) return false;
        if (t != RecordType::SerializedStreamHeader) return failAt(0, "the stream has no header");
        int32_t header_id = 0, major = 0, minor = 0;
        if (!i32(root_id_, "the root id") || !i32(header_id, "the header id") ||
            !i32(major, "the major version") || !i32(minor, "the minor version"))
            return false;
        if (major != 1 || minor != 0)
            return fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                        " is not read (only 1.0)");
        // Each round takes at least the type byte, so the loop ends at the end record or with a
        // failure. `at` is read before that byte, so messages name the start of the record. A
        // reference or null outside a class falls to the default and is refused.
        for (;;) {
            const size_t at = pos_;
            if (!recordType(t)) return false;
            switch (t) {
                case RecordType::MessageEnd:
                    return true;  // what follows is not ours
                case RecordType::BinaryLibrary:
                    if (!library(at)) return false;
                    break;
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes:
                    if (!classRecord(at, t == RecordType::ClassWithMembersAndTypes)) return false;
                    break;
                case RecordType::ArraySinglePrimitive:
                    if (!array(at)) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (!string(at)) return false;
                    break;
                default:
                    return failAt(at, unreadRecord(t));
            }
        }
    }

    static std::string unreadRecord(RecordType t) {
        return "record type " + std::to_string(static_cast<int>(t)) + " is not read here";
    }

    // Called between records and also among a class's member values. Library ids have a map of
    // their own, so a library and an object may bear the same number.
    bool library(size_t at) {
        int32_t id = 0;
        std::string name;
        if (!i32(id, "a library id") || !lengthPrefixed(name, "a library name")) return false;
        if (!libraries_.emplace(id, std::move(name)).second)
            return failAt(at, "library id " + std::to_string(id) + " is declared twice");
        return true;
    }

    bool classRecord(size_t at, bool with_library) {
        // With one class at most, its index is 0, as registered below, and any reference to a
        // class is a reference to itself.
        if (!classes_.empty()) return failAt(at, "a second class record; only one record is read");
        ClassObject c;
        int32_t id = 0, n = 0;
        // The minimum of 2 bytes per member stands for one byte of name length and one of binary
        // type, the least a member can take.
        if (!i32(id, "a class id") || !lengthPrefixed(c.record.name, "a class name") ||
            !count(n, kMaxMembers, 2, "member count"))
            return false;
        const auto members = static_cast<size_t>(n);
        // All members are made first, as the names, binary types and primitive types follow in
        // separate columns that each fill one field.
        c.record.members.resize(members);
        for (Member& m : c.record.members)
            if (!lengthPrefixed(m.name, "a member name")) return false;
        for (Member& m : c.record.members) {
            const size_t type_at = pos_;
            uint8_t b = 0;
            if (!u8(b, "a member's binary type")) return false;
            m.type = static_cast<BinaryType>(b);
            if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray ||
                m.type == BinaryType::String)
                continue;
            return failAt(type_at, "member " + m.name + " has binary type " + std::to_string(b) +
                                       "; nested objects are not read, only primitives, "
                                       "strings and primitive arrays");
        }
        for (Member& m : c.record.members) {
            if (m.type == BinaryType::String) continue;  // strings carry no further type
            if (!primitiveType(m.primitive, "member " + m.name)) return false;
        }
        // Only this form of the record ends with a library id, and it is looked up at once, so the
        // library must come earlier in the stream. Without it `library` stays empty, which write
        // takes as the sign of a system class.
        if (with_library) {
            const size_t lib_at = pos_;
            int32_t lib = 0;
            if (!i32(lib, "the class's library id")) return false;
            const auto found = libraries_.find(lib);
            if (found == libraries_.end())
                return failAt(lib_at, "class " + c.record.name + " names library " +
                                          std::to_string(lib) + ", not declared before it");
            c.record.library = found->second;
        }
        // Registered before the values are read, so a string or array given inline under the
        // class's own id is refused as a duplicate.
        if (!newObject(id, at, Kind::Class, 0)) return false;
        c.refs.assign(members, 0);
        c.ref_at.assign(members, 0);
        for (size_t i = 0; i < members; ++i)
            if (!memberValue(c, i)) return false;
        classes_.push_back(std::move(c));
        return true;
    }

    // Reads one member's value. A primitive stands in place without a record type. A string or
    // array is null, a reference or the record itself; an inline record is noted as a reference to
    // its own id, so resolveRoot can treat both alike.
    bool memberValue(ClassObject& c, size_t i) {
        Member& m = c.record.members[i];
        if (m.type == BinaryType::Primitive) return primitive(m.primitive, m.value);
        for (;;) {
            const size_t at = pos_;
            RecordType t{};
            if (!recordType(t)) return false;
            switch (t) {
                case RecordType::BinaryLibrary:  // may come before any record
                    if (!library(at)) return false;
                    // Goes round the loop for the next record, while a `break` in this switch
                    // leads to the failure after it.
                    continue;
                case RecordType::ObjectNull:
                    m.is_null = true;
                    return true;
                case RecordType::MemberReference:
                    c.ref_at[i] = at;
                    // Any id is accepted at this point, as the object may follow later. An id of 0
                    // or of a missing object fails in resolveRoot.
                    return i32(c.refs[i], "a member reference");
                case RecordType::ArraySinglePrimitive:
                    if (m.type != BinaryType::PrimitiveArray) break;
                    c.ref_at[i] = at;
                    // Must be taken before array runs, which moves past the id. If too few bytes
                    // are left this is 0, and array then reports the failure.
                    c.refs[i] = peekId();
                    return array(at);
                case RecordType::BinaryObjectString:
                    if (m.type != BinaryType::String) break;
                    c.ref_at[i] = at;
                    c.refs[i] = peekId();
                    return string(at);
                default:
                    break;
            }
            return failAt(at, "member " + m.name + " holds record type " +
                                  std::to_string(static_cast<int>(t)) +
                                  ", not a value of its type");
        }
    }

    /// The id that the record being read starts with (0 when it is cut short).
    int32_t peekId() const {
        if (left() < 4) return 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(bytes_[pos_ + k]) << (8 * k);
        return std::bit_cast<int32_t>(v);
    }

    bool array(size_t at) {
        ArrayObject a{};
        int32_t id = 0, n = 0;
        // The length stands before the element type, so it is checked here only against the limit;
        // whether the elements fit is tested once their type is known.
        if (!i32(id, "an array id") || !count(n, kMaxArrayLength, 0, "array length") ||
            !primitiveType(a.type, "an array"))
            return false;
        const size_t element = fixedSize(a.type);
        // A Char or Decimal counts as 1 byte, the least it can take. 1000 Int32 elements need 4000
        // bytes; with fewer left the array is refused before memory is set aside for it.
        if (static_cast<size_t>(n) * (element > 0 ? element : 1) > left())
            return failAt(at, "an array of " + std::to_string(n) + " " +
                                  std::string(primitiveTypeName(a.type)) +
                                  " runs past the end of the stream");
        a.elements.resize(static_cast<size_t>(n));
        for (Primitive& e : a.elements)
            if (!primitive(a.type, e)) return false;
        // arrays_.size() is the index that the push_back on the next line fills, so nothing may be
        // appended in between.
        if (!newObject(id, at, Kind::Array, arrays_.size())) return false;
        arrays_.push_back(std::move(a));
        return true;
    }

    // Reads a string that stands between records or inline as a member's value; either way it is
    // stored under its id and reaches a member only in resolveRoot.
    bool string(size_t at) {
        int32_t id = 0;
        std::string s;
        if (!i32(id, "a string id") || !lengthPrefixed(s, "a string")) return false;
        if (!newObject(id, at, Kind::String, strings_.size())) return false;
        strings_.push_back(std::move(s));
        return true;
    }

    // -- Resolution: the root must be the class; its references must reach an array or
    //    a string of the member's type, never the class itself.
    std::optional<ClassRecord> resolveRoot() {
        // The header names the root before any object is read, so only now can it be checked that
        // this id exists and belongs to the class.
        const auto root = objects_.find(root_id_);
        if (root == objects_.end()) {
            failAt(pos_, "the root object " + std::to_string(root_id_) + " is not in the stream");
            return std::nullopt;
        }
        if (root->second.kind != Kind::Class) {
            failAt(pos_, "the root object " + std::to_string(root_id_) + " is not a class record");
            return std::nullopt;
        }
        ClassObject& c = classes_[root->second.index];
        for (size_t i = 0; i < c.record.members.size(); ++i) {
            Member& m = c.record.members[i];
            // Primitives and nulls were completed while the class was read; the rest still need
            // their object.
            if (m.type == BinaryType::Primitive || m.is_null) continue;
            const int32_t ref = c.refs[i];
            const size_t at = c.ref_at[i];
            const std::string which =
                "member " + m.name + " refers to object " + std::to_string(ref);
            const auto found = objects_.find(ref);
            if (found == objects_.end()) {
                failAt(at, which + ", which is not in the stream");
                return std::nullopt;
            }
            const Object& o = found->second;
            // The class is the only object of this kind, so the reference leads back to the record
            // being resolved.
            if (o.kind == Kind::Class) {
                failAt(at, which + ", the record itself: a reference cycle");
                return std::nullopt;
            }
            if (m.type == BinaryType::String) {
                if (o.kind != Kind::String) {
                    failAt(at, which + ", which is not a string");
                    return std::nullopt;
                }
                // Copied, not moved, since several members may refer to the same string; the same
                // holds for the arrays below.
                m.text = strings_[o.index];
                continue;
            }
            if (o.kind != Kind::Array) {
                failAt(at, which + ", which is not an array");
                return std::nullopt;
            }
            const ArrayObject& a = arrays_[o.index];
            // The element type is stated twice, by the class and by the array. They must agree,
            // because code that uses the member, write among it, goes by the declared type.
            if (a.type != m.primitive) {
                failAt(at, which + ", an array of " + std::string(primitiveTypeName(a.type)) +
                               " where " + std::string(primitiveTypeName(m.primitive)) +
                               " was declared");
                return std::nullopt;
            }
            m.elements = a.elements;
        }
        // `c` refers to an element of classes_, so the move has to be spelled out. It empties the
        // stored record, which is one reason a parser runs only once.
        return std::move(c.record);
    }

    std::span<const uint8_t> bytes_;
    // The next byte to read. It never passes bytes_.size(), which keeps the subtraction in left()
    // from wrapping.
    size_t pos_ = 0;
    int records_ = 0;
    int32_t root_id_ = 0;
    std::string error_;
    std::map<int32_t, std::string> libraries_;
    // Ids come from the stream and may be sparse or negative, so they are keys of a map and not
    // positions in a vector.
    std::map<int32_t, Object> objects_;
    std::vector<ClassObject> classes_;
    std::vector<ArrayObject> arrays_;
    std::vector<std::string> strings_;
};

}  // namespace

// A failure is both returned and logged as a debug line. Bytes after the end record are ignored,
// so a stream with something behind it still reads.
ReadResult read(std::span<const uint8_t> bytes) {
    ReadResult result = Parser(bytes).run();
    if (!result.record) debugLog("NRBF reader: ", result.error);
    return result;
}

}  // namespace engine::nrbf
