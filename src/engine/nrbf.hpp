#pragma once
// A reader and a writer of the .NET binary object format ([MS-NRBF]) for the one
// shape the settings file needs: a single class record whose members are
// primitives, strings or primitive arrays.
//
// The writer lays a record out as the format's reference writer does: the
// stream header (root 1), the library (id 2), the class (id 1) with its member
// names and types, the member values (arrays and strings by reference), then
// each array or string in member order (ids from 3), then the end record.
//
// The reader takes the stream as outside input. It resolves objects by id,
// whatever their order, ids or library names, and refuses everything else
// with a sentence naming the byte where reading stopped: record types it does
// not read, lengths past the end, nested objects, references that lead back to
// the record or nowhere, more than a few records. It never builds anything but
// the one record shape.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

/// The format's primitive types, with their numbers in the stream.
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// How a member is stored, with the format's numbers. Only Primitive, String and
/// PrimitiveArray members are read or written.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// "Int32", "Single", ... for messages.
std::string_view primitiveTypeName(PrimitiveType type);

/// One primitive value. Fixed-size types keep their little-endian bits in `bits`
/// (a Boolean is one byte, any non-zero byte true); Char keeps its UTF-8 bytes and
/// Decimal its text in `text`.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    uint64_t bits = 0;
    std::string text;

    friend bool operator==(const Primitive&, const Primitive&) = default;

    static Primitive boolean(bool v);
    static Primitive int32(int32_t v);
    static Primitive single(float v);
    bool asBoolean() const { return bits != 0; }
    int32_t asInt32() const;
    float asSingle() const;
};

/// A member of the class record.
struct Member {
    std::string name;
    BinaryType type = BinaryType::Primitive;         // Primitive, String or PrimitiveArray
    PrimitiveType primitive = PrimitiveType::Int32;  // the value's, or the array elements'
    Primitive value;                                 // Primitive
    std::vector<Primitive> elements;                 // PrimitiveArray, each of `primitive`
    std::string text;                                // String
    bool is_null = false;                            // a String or PrimitiveArray without object

    friend bool operator==(const Member&, const Member&) = default;

    static Member int32(std::string name, int32_t v);
    static Member single(std::string name, float v);
    static Member boolean(std::string name, bool v);
    static Member int32Array(std::string name, std::span<const int32_t> values);
};

struct ClassRecord {
    std::string name;     // the class's full name ("PlayerSettings")
    std::string library;  // the assembly's name; empty for a system class
    std::vector<Member> members;

    friend bool operator==(const ClassRecord&, const ClassRecord&) = default;

    /// The first member of that name; null if none.
    const Member* find(std::string_view member_name) const;
};

/// Most records a stream may hold besides member references and nulls (the header and
/// the end included). The member limit keeps a rewritten record within it.
inline constexpr int kMaxRecords = 64;
/// Most members of the class, and most elements of one array.
inline constexpr int kMaxMembers = 48;
inline constexpr int kMaxArrayLength = 4096;

/// The stream of one class record; a record without a library is written as a system
/// class. Members of other binary types than Primitive, String and PrimitiveArray are not
/// written (a debug line says so).
std::vector<uint8_t> write(const ClassRecord& record);

struct ReadResult {
    std::optional<ClassRecord> record;
    std::string error;  // why nothing was read; empty on success
};

/// The stream's root class record. A refusal is also written to the debug log.
ReadResult read(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
