// The binary object format: the writer's layout and round trip, what the reader
// tolerates (any ids and order, extra members, libraries anywhere, inline values)
// and what it refuses, with the reason, without a crash.
#include "engine/nrbf.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "nrbf_bytes.hpp"

namespace engine::nrbf {
namespace {

using nrbf_test::StreamBytes;

// Checks the writer and the reader apart from each other and then together. Expected and faulty
// streams are built by hand with StreamBytes and classRecord, so a mistake made alike in write and
// read cannot cancel out. smallStream is the shared good sample: it is compared with the writer's
// output, cut at every shorter length and extended past its end. The faulty streams form a table
// from refusals, where a row pairs the bytes with a fragment of the error that read must report
// and log.
constexpr uint8_t kPrimitive = 0, kString = 1, kClass = 4, kPrimitiveArray = 7;
// These codes overlap with the ones above: 1 is a string as a binary type but a Boolean as a
// primitive type, so each set fits only its own field of MemberInfo.
constexpr uint8_t kInt32 = 8, kSingle = 11, kBoolean = 1, kInt64 = 9;
constexpr int kNoInfo = -1;

struct MemberInfo {
    std::string name;
    uint8_t binary_type;
    // An int and not a byte, so that -1 can stand outside the byte range.
    int info;  // the primitive type byte, or kNoInfo
};

/// A ClassWithMembersAndTypes record up to its values.
StreamBytes& classRecord(StreamBytes& s, int32_t id, std::string_view name,
                         const std::vector<MemberInfo>& members, int32_t library) {
    s.u8(0x05).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
    // The format groups by column: all names, then all binary types, then the extra bytes of those
    // members that have one. Joining the loops would interleave the columns and break the layout.
    for (const MemberInfo& m : members) s.str(m.name);
    for (const MemberInfo& m : members) s.u8(m.binary_type);
    for (const MemberInfo& m : members)
        if (m.info != kNoInfo) s.u8(static_cast<uint8_t>(m.info));
    return s.i32(library);
}

/// Class "T" with an Int32 "n" = 7 and an Int32 array "r" = {1, 2}, as the writer lays it out.
std::vector<uint8_t> smallStream() {
    StreamBytes s;
    s.header(1).library(2, "L");
    classRecord(s, 1, "T", {{"n", kPrimitive, kInt32}, {"r", kPrimitiveArray, kInt32}}, 2);
    // The number stands in place, but the array is only referred to; its record, id 3, follows
    // once the class's values are complete.
    s.i32(7).reference(3).int32Array(3, {1, 2}).end();
    return s.bytes;
}

TEST(Nrbf, WriterLaysOutHeaderLibraryClassArraysAndEnd) {
    // No ids are given here: the match also fixes the writer's numbering, with 1 for the root, 2
    // for the library and 3 for the first array.
    ClassRecord record{
        "T", "L", {Member::int32("n", 7), Member::int32Array("r", std::vector{1, 2})}};
    EXPECT_EQ(write(record), smallStream());
}

TEST(Nrbf, EveryKindOfMemberSurvivesARoundTrip) {
    ClassRecord record{"Everything", "Lib", {}};
    record.members.push_back(Member::int32("i", -123456));
    record.members.push_back(Member::single("f", -0.375f));
    record.members.push_back(Member::boolean("b", true));
    record.members.push_back(Member::int32Array("empty", {}));
    record.members.push_back(Member::int32Array("list", std::vector{5, -6, 2147483647}));
    // Sets the type on both the member and its value, which have to agree. Char and Decimal carry
    // their content in text, the wide integer in bits.
    const auto primitive = [](const char* name, PrimitiveType t, uint64_t bits, const char* text) {
        Member m;
        m.name = name;
        m.primitive = t;
        m.value.type = t;
        m.value.bits = bits;
        m.value.text = text;
        return m;
    };
    record.members.push_back(primitive("wide", PrimitiveType::Int64, 0x0102030405060708u, ""));
    // One character that takes two bytes in UTF-8, so a Char cannot be treated as a single byte.
    record.members.push_back(primitive("letter", PrimitiveType::Char, 0, "\xc3\xa9"));
    record.members.push_back(primitive("money", PrimitiveType::Decimal, 0, "12.50"));
    Member text;
    text.name = "text";
    text.type = BinaryType::String;
    text.text = "hello";
    record.members.push_back(text);
    Member nothing;
    nothing.name = "nothing";
    nothing.type = BinaryType::PrimitiveArray;
    nothing.primitive = PrimitiveType::Single;
    // A null array is not the same as the one named "empty", which is present with no elements.
    nothing.is_null = true;
    record.members.push_back(nothing);
    Member doubles = primitive("doubles", PrimitiveType::Double, 0, "");
    doubles.type = BinaryType::PrimitiveArray;
    doubles.elements = {doubles.value};
    doubles.elements[0].bits = 0x3ff0000000000000u;
    // The value was only a pattern for the element. An array member read back has a default value,
    // and the comparison of whole records would fail on a leftover type.
    doubles.value = {};
    record.members.push_back(doubles);

    const ReadResult back = read(write(record));
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(*back.record, record);
    EXPECT_EQ(back.record->find("i")->value.asInt32(), -123456);
    EXPECT_EQ(back.record->find("f")->value.asSingle(), -0.375f);
    EXPECT_EQ(back.record->find("missing"), nullptr);

    // Without a library it is a system class.
    record.library.clear();
    const std::vector<uint8_t> system = write(record);
    // The header takes 1 + 4 * 4 = 17 bytes, so index 17 is the type byte of the first record
    // after it. With no library record in between, that is already the class, under type 4 instead
    // of 5.
    EXPECT_EQ(system.at(17), 0x04);
    EXPECT_EQ(read(system).record, record);
}

TEST(Nrbf, ReaderResolvesByIdWhateverTheOrderIdsAndLibraryName) {
    // Root 5, a one-letter library 7, the array before the class, a second library
    // declared among the member values, an inline string, an inline array, a null and
    // members the caller does not know.
    StreamBytes s;
    s.header(5).library(7, "A").int32Array(9, {4, 5, 6});
    classRecord(s, 5, "Thing",
                {{"WIDE", kPrimitive, kInt64},
                 {"LIST", kPrimitiveArray, kInt32},
                 {"NAME", kString, kNoInfo},
                 {"INLINE", kPrimitiveArray, kInt32},
                 {"COUNT", kPrimitive, kInt32},
                 {"FLAG", kPrimitive, kBoolean},
                 {"NOTE", kString, kNoInfo}},
                7);
    // Values come in the order of the declarations: WIDE is the number 1 in eight little-endian
    // bytes, and LIST points back to array 9.
    s.raw({1, 0, 0, 0, 0, 0, 0, 0}).reference(9);
    // Library 8 stands where NAME's value is due, so the reader has to take it in and still expect
    // the string.
    s.library(8, "B").u8(0x06).i32(11).str("hi");
    s.int32Array(12, {-1});
    // COUNT and FLAG are bare bytes without a record type, while NOTE, a string member, needs the
    // null record 0x0a.
    s.i32(42).u8(1).u8(0x0a).end();

    const ReadResult r = read(s.bytes);
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_EQ(r.record->name, "Thing");
    EXPECT_EQ(r.record->library, "A");
    ASSERT_EQ(r.record->members.size(), 7u);
    const Member& list = *r.record->find("LIST");
    ASSERT_EQ(list.elements.size(), 3u);
    EXPECT_EQ(list.elements[2].asInt32(), 6);
    EXPECT_EQ(r.record->find("NAME")->text, "hi");
    EXPECT_EQ(r.record->find("INLINE")->elements.at(0).asInt32(), -1);
    EXPECT_EQ(r.record->find("COUNT")->value.asInt32(), 42);
    EXPECT_TRUE(r.record->find("FLAG")->value.asBoolean());
    EXPECT_TRUE(r.record->find("NOTE")->is_null);
    EXPECT_EQ(r.record->find("WIDE")->value.bits, 1u);
}

TEST(Nrbf, EveryCutShortStreamIsRefusedWithTheByteItStoppedAt) {
    const std::vector<uint8_t> whole = smallStream();
    // If the whole stream were refused too, the refusals below would prove nothing.
    ASSERT_TRUE(read(whole).record);
    // The sample is 75 bytes long, so this runs from an empty stream to 74 bytes, where only the
    // end record is lacking.
    for (size_t n = 0; n < whole.size(); ++n) {
        LogCapture log;
        const ReadResult r = read(std::vector<uint8_t>(whole.begin(), whole.begin() + n));
        EXPECT_FALSE(r.record) << n;
        EXPECT_NE(r.error.find("at byte "), std::string::npos) << n << ": " << r.error;
        EXPECT_TRUE(log.contains("NRBF reader: " + r.error)) << n;
    }
}

struct Refusal {
    const char* what;
    // A copy of its own, since the StreamBytes it comes from ends with its block; the two pointers
    // refer to string literals, which last.
    std::vector<uint8_t> bytes;
    const char* reason;  // a fragment of the error
};

std::vector<Refusal> refusals() {
    std::vector<Refusal> out;
    const auto add = [&](const char* what, const StreamBytes& s, const char* reason) {
        out.push_back({what, s.bytes, reason});
    };
    // The defaults match a stream begun with header(1) and library(2, "L"); other ids make the
    // faulty cases.
    const auto oneInt = [](StreamBytes& s, int32_t id = 1, int32_t lib = 2) -> StreamBytes& {
        return classRecord(s, id, "T", {{"n", kPrimitive, kInt32}}, lib).i32(7);
    };
    {
        StreamBytes s;
        s.library(2, "L");
        add("no header", s, "no header");
    }
    {
        StreamBytes s;
        // Written out because header() always gives version 1.0.
        s.u8(0x00).i32(1).i32(-1).i32(2).i32(0);
        add("another version", s, "version 2.0");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L").u8(0x07);
        add("a record type it does not read", s, "record type 7 is not read");
    }
    {
        StreamBytes s;
        // 0x16 is 22, and the error gives the type in decimal.
        s.header(1).library(2, "L").u8(0x16);
        add("an unknown record type", s, "record type 22 is not read");
    }
    {
        StreamBytes s;
        // Four groups of seven ones and a final 7 make 0x7fffffff, the largest int32, with just
        // two bytes behind it.
        s.header(1).u8(0x0c).i32(2).raw({0xff, 0xff, 0xff, 0xff, 0x07}).raw({'a', 'b'});
        add("a string longer than the stream", s, "runs past the end");
    }
    {
        StreamBytes s;
        s.header(1).u8(0x0c).i32(2).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
        add("a length of six groups", s, "over 5 bytes");
    }
    {
        StreamBytes s;
        // No names follow, yet the expected reason is the limit, so the count has to be judged
        // before the names are read.
        s.header(1).library(2, "L").u8(0x05).i32(1).str("T").i32(0x7fffffff);
        add("a huge member count", s, "over the limit");
    }
    {
        StreamBytes s;
        // A thousand Int32 values need 4000 bytes, and 4 are there.
        s.header(1).library(2, "L").u8(0x0f).i32(3).i32(1000).u8(kInt32).i32(1);
        add("an array longer than the stream", s, "runs past the end");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L").u8(0x0f).i32(3).i32(-4).u8(kInt32);
        add("a negative array length", s, "is negative");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L");
        classRecord(s, 1, "T", {{"r", kPrimitiveArray, kInt32}}, 2).reference(1).end();
        add("a member that refers to its own record", s, "reference cycle");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L");
        // An array may come after the class that refers to it, so an unknown id is only certain to
        // be wrong once the stream has ended.
        classRecord(s, 1, "T", {{"r", kPrimitiveArray, kInt32}}, 2).reference(4).end();
        add("a reference to nothing", s, "not in the stream");
    }
    {
        // Each class holding the next one inline.
        StreamBytes s;
        s.header(1).library(2, "L");
        for (int depth = 1; depth <= 3; ++depth) {
            // A class-typed member is described by a class name and library id instead of one
            // byte, so classRecord cannot build this. The last number is the outer class's own
            // library.
            s.u8(0x05).i32(depth).str("Node").i32(1).str("child").u8(kClass).str("Node").i32(2).i32(
                2);
        }
        add("nested classes", s, "nested objects are not read");
    }
    {
        StreamBytes s;
        s.header(1);
        // The ids differ, so it is the count that is refused and not a repeated id.
        for (int i = 0; i < kMaxRecords; ++i) s.library(100 + i, "L");
        add("too many records", s, "more than 64 records");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L");
        classRecord(s, 1, "T", {{"r", kPrimitiveArray, kInt32}}, 2).reference(3);
        // The reference resolves; the clash shows only when the array's own element type is held
        // against the declared one.
        s.u8(0x0f).i32(3).i32(1).u8(kSingle).u32(0x3f800000).end();
        add("an array of another type", s, "an array of Single where Int32");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L").int32Array(1, {1});
        oneInt(s).end();
        add("an id used twice", s, "used twice");
    }
    {
        StreamBytes s;
        s.header(1);
        oneInt(s, 1, 9).end();
        add("a library that was never declared", s, "not declared");
    }
    {
        StreamBytes s;
        // A valid class record with id 1 is present too, so the reader has to follow the header's
        // root id and not settle for the class it finds.
        s.header(3).library(2, "L").int32Array(3, {1});
        oneInt(s).end();
        add("a root that is not a class", s, "not a class record");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L");
        // The stream stops after the declaration, so the type has to be refused before any byte of
        // a value is read.
        classRecord(s, 1, "T", {{"n", kPrimitive, 17}}, 2);
        add("a member of the Null type", s, "holds no value");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L");
        classRecord(s, 1, "T", {{"r", kPrimitiveArray, kInt32}}, 2).u8(0x06).i32(3).str("x");
        add("an array member holding a string", s, "not a value of its type");
    }
    {
        StreamBytes s;
        s.header(1).library(2, "L");
        oneInt(s);
        // Complete and with a fresh id, so nothing but being the second class is wrong with it.
        oneInt(s, 4).end();
        add("a second class record", s, "only one record");
    }
    return out;
}

TEST(Nrbf, RefusesWhatItDoesNotReadAndSaysWhy) {
    for (const Refusal& c : refusals()) {
        LogCapture log;
        const ReadResult r = read(c.bytes);
        EXPECT_FALSE(r.record) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
        // Exactly one line, so a refusal is not reported again on its way out of the reader.
        EXPECT_EQ(log.count("NRBF reader: "), 1u) << c.what;
    }
}

TEST(Nrbf, IgnoresWhatFollowsTheEnd) {
    std::vector<uint8_t> bytes = smallStream();
    // The byte comes after the end record, where reading stops, so its value does not matter.
    bytes.push_back(0x77);
    EXPECT_TRUE(read(bytes).record);
}

}  // namespace
}  // namespace engine::nrbf
