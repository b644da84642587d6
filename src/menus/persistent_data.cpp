/*
 * Keeps the settings in two files, a binary record with a fixed set of members and a KEY=value
 * text that can grow. Each read fills a working copy, so a file that fails leaves the values as
 * they were. An unusable file is moved to a dated backup; one with a few bad values is copied,
 * repaired and queued in rewrite_, which rewriteSettled empties once reading is done. The two
 * blocked flags link reading to saving: while one is set, writeOne has to get that file out of the
 * way before it may write.
 */
#include "menus/persistent_data.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/data_folder.hpp"
#include "engine/log.hpp"
#include "engine/nrbf.hpp"

namespace riichi {

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

constexpr const char* kClassName = "PlayerSettings";
constexpr const char* kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// ---- The stored members, in the record's order ---------------------------------------

using Records = std::array<int32_t, 6>;
using Field =
    std::variant<int32_t Settings::*, float Settings::*, bool Settings::*, Records Settings::*>;
// Ties a name in the file to a field of Settings. The alternative held in field decides the stored
// type, the type check and the conversion, so the type is given in one place.
struct StoredMember {
    const char* name;
    Field field;
};

// toBytes writes in this order, while fromBytes looks members up by name and needs every one
// exactly once. Adding an entry therefore makes records already on disk unusable; a new setting
// fits kTextMembers, where an absent key is no error. The quoted name is what the file holds and
// may differ from the field, as DEFAULT_ORTHO does.
const StoredMember kMembers[] = {
    {"STARTING_POINTS", &Settings::STARTING_POINTS},
    {"ANIMATION_TIME", &Settings::ANIMATION_TIME},
    {"ENGLISH_TILES", &Settings::ENGLISH_TILES},
    {"ZOOM", &Settings::ZOOM},
    {"ENABLE_TUTOR", &Settings::ENABLE_TUTOR},
    {"FAST_WALL_BUILD", &Settings::FAST_WALL_BUILD},
    {"MASTER_AUDIO", &Settings::MASTER_AUDIO},
    {"SFX_AUDIO", &Settings::SFX_AUDIO},
    {"AMBIENT_AUDIO", &Settings::AMBIENT_AUDIO},
    {"SPFX_AUDIO", &Settings::SPFX_AUDIO},
    {"RECORDS", &Settings::RECORDS},
    {"AD_GRACE_COUNTER", &Settings::AD_GRACE_COUNTER},
    {"ROUNDS_SINCE_LAST_AD", &Settings::ROUNDS_SINCE_LAST_AD},
    {"DEFAULT_ORTHO", &Settings::DEFAULT_ORHO},
};

/// The primitive type a field is stored with (the element type for the records).
nrbf::PrimitiveType storedType(const Field& field) {
    return std::visit(
        [](auto p) {
            using T = std::remove_cvref_t<decltype(Settings{}.*p)>;
            if constexpr (std::is_same_v<T, float>) return nrbf::PrimitiveType::Single;
            if constexpr (std::is_same_v<T, bool>) return nrbf::PrimitiveType::Boolean;
            return nrbf::PrimitiveType::Int32;
        },
        field);
}

bool isArray(const Field& field) {
    return std::holds_alternative<Records Settings::*>(field);
}

/// Why `m` cannot hold `stored`; empty when it can.
std::string typeMismatch(const nrbf::Member& m, const StoredMember& stored) {
    const nrbf::PrimitiveType want = storedType(stored.field);
    const nrbf::BinaryType want_kind =
        isArray(stored.field) ? nrbf::BinaryType::PrimitiveArray : nrbf::BinaryType::Primitive;
    const auto describe = [](nrbf::BinaryType kind, nrbf::PrimitiveType t) {
        const std::string name(nrbf::primitiveTypeName(t));
        if (kind == nrbf::BinaryType::PrimitiveArray) return "an array of " + name;
        if (kind == nrbf::BinaryType::String) return std::string("a string");
        return "a " + name;
    };
    // want_kind is never String, so a string member fails on the kind alone; the primitive types
    // are compared only where the kinds agree.
    if (m.type != want_kind || (m.type != nrbf::BinaryType::String && m.primitive != want))
        return "member " + m.name + " is " + describe(m.type, m.primitive) + " where " +
               describe(want_kind, want) + " is kept";
    if (m.is_null) return "member " + m.name + " holds no array";
    return {};
}

}  // namespace

// ---- PlayerSettings ------------------------------------------------------------------

std::vector<uint8_t> PlayerSettings::toBytes(const Settings& s) {
    nrbf::ClassRecord record;
    record.name = kClassName;
    record.library = kLibraryName;
    for (const StoredMember& stored : kMembers) {
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(s.*p)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    record.members.push_back(nrbf::Member::int32(stored.name, s.*p));
                else if constexpr (std::is_same_v<T, float>)
                    record.members.push_back(nrbf::Member::single(stored.name, s.*p));
                else if constexpr (std::is_same_v<T, bool>)
                    record.members.push_back(nrbf::Member::boolean(stored.name, s.*p));
                else {
                    // A type newly added to Field stops the build here instead of being written as
                    // an array.
                    static_assert(std::is_same_v<T, Records>, "a field of a new type");
                    record.members.push_back(nrbf::Member::int32Array(stored.name, s.*p));
                }
            },
            stored.field);
    }
    return nrbf::write(record);
}

// Works on the copy s and changes into and replaced only once the checks have passed; on false
// they are as before and error says why. A wrong structure refuses the whole record, whereas a bad
// value in a sound record costs just that value, which is replaced and named.
bool PlayerSettings::fromBytes(std::span<const uint8_t> bytes, Settings& into,
                               std::vector<std::string>& replaced, std::string& error) {
    const nrbf::ReadResult read = nrbf::read(bytes);
    if (!read.record) {
        error = read.error;
        return false;
    }
    const nrbf::ClassRecord& record = *read.record;
    if (record.name != kClassName) {
        error = "the record is a " + record.name + ", not a " + kClassName;
        return false;
    }
    Settings s = into;
    std::vector<std::string> bad_flags;
    for (const StoredMember& stored : kMembers) {
        const auto same_name = [&](const nrbf::Member& m) { return m.name == stored.name; };
        // Counted and not just found, since with two members of one name nothing tells which value
        // is meant.
        const auto copies = std::count_if(record.members.begin(), record.members.end(), same_name);
        if (copies != 1) {
            error =
                std::string("member ") + stored.name +
                (copies == 0 ? " is missing" : " is there " + std::to_string(copies) + " times");
            return false;
        }
        const nrbf::Member& m =
            *std::find_if(record.members.begin(), record.members.end(), same_name);
        if (std::string why = typeMismatch(m, stored); !why.empty()) {
            error = std::move(why);
            return false;
        }
        // The copying loop below has no bound of its own and relies on this length. The message's
        // opening words matter too: readMain looks for "it keeps" and then passes the reason on as
        // it is, without saying that the file is no settings record.
        if (isArray(stored.field) && m.elements.size() != NEWEST_RECORD_LENGTH) {
            error = "it keeps " + std::to_string(m.elements.size()) +
                    " records where this build keeps " + std::to_string(NEWEST_RECORD_LENGTH);
            return false;
        }
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(s.*p)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    s.*p = m.value.asInt32();
                else if constexpr (std::is_same_v<T, float>)
                    s.*p = m.value.asSingle();
                else if constexpr (std::is_same_v<T, bool>) {
                    // Any byte but 0 and 1 is no flag this build wrote: a damaged one.
                    if (m.value.bits > 1) {
                        // The default is taken and not the value into came with, so a damaged flag
                        // ends the same at start-up and on a later load.
                        s.*p = Settings{}.*p;
                        bad_flags.emplace_back(stored.name);
                    } else {
                        s.*p = m.value.bits == 1;
                    }
                } else {
                    for (size_t i = 0; i < m.elements.size(); ++i)
                        (s.*p)[i] = m.elements[i].asInt32();
                }
            },
            stored.field);
    }
    // Members of ours are all there; any others belong to some other build and are skipped.
    replaced.insert(replaced.end(), bad_flags.begin(), bad_flags.end());
    for (std::string& name : replaceValuesOutOfRange(s)) replaced.push_back(std::move(name));
    into = s;
    return true;
}

// ---- MoreSettingsText ----------------------------------------------------------------

namespace {

constexpr std::string_view kVersionKey = "version";

// A carriage return is dropped at the end, which lets files with Windows line ends be read. The
// result is a view into the caller's text.
std::string_view trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
        v.remove_suffix(1);
    return v;
}

bool readFlag(std::string_view v, bool& out) {
    if (v != "0" && v != "1") return false;
    out = v == "1";
    return true;
}

// The second file's members: how each is written and read back.
struct TextMember {
    const char* name;
    std::string (*write)(const Settings&);
    // Returns false for a value it cannot take. It must accept whatever write produces, because
    // fromText resets a bad value by reading back what write gives for a fresh Settings.
    bool (*read)(std::string_view, Settings&);
};

// The key is the field's own name, made into text by #member. Renaming the field renames the key,
// and a line under the old name would then be kept as an unknown one.
#define RIICHI_FLAG(member)                                                     \
    TextMember {                                                                \
#member, [](const Settings& s) { return std::string(s.member ? "1" : "0"); }, \
            [](std::string_view v, Settings& s) { return readFlag(v, s.member); } \
    }

// A count of at most nine digits: no setting holds more, and no overflow when it grows.
bool readCount(std::string_view v, int32_t& out) {
    // The largest count, 999999999, is below the int32_t limit of 2147483647. A minus sign is no
    // digit and is refused, leading zeros pass, and out is written only when the whole text is
    // good.
    if (v.empty() || v.size() > 9) return false;
    int32_t n = 0;
    for (const char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

#define RIICHI_COUNT(member)                                                                          \
    TextMember {                                                                                      \
#member,                                                                                      \
            [](const Settings&                                                                        \
                   s) { return std::to_string(s.member); },                                           \
                                                         [](std::string_view v,                       \
                                                            Settings &                                \
                                                                s) { return readCount(v,              \
                                                                                      s.member); } \
    }

// toText writes in this order; fromText looks up by key, so lines may come in any order and a
// missing one leaves its field as it was. Choices are stored as words, so reordering an enum does
// not change what a file means.
const TextMember kTextMembers[] = {
    {"OPPONENT_STRENGTH",
     [](const Settings& s) { return std::string(strengthName(s.OPPONENT_STRENGTH)); },
     [](std::string_view v, Settings& s) {
         const std::optional<OpponentStrength> strength = strengthFromName(v);
         if (strength) s.OPPONENT_STRENGTH = *strength;
         return strength.has_value();
     }},
    {"RULE_PRESET", [](const Settings& s) { return std::string(presetName(s.RULE_PRESET)); },
     [](std::string_view v, Settings& s) {
         const std::optional<RulePreset> preset = presetFromName(v);
         if (!preset) return false;
         s.RULE_PRESET = *preset;
         return true;
     }},
    RIICHI_FLAG(AUTO_WIN),
    RIICHI_FLAG(NO_CALLS),
    RIICHI_FLAG(AUTO_DISCARD),
    RIICHI_COUNT(DRILL_STREAK),
    RIICHI_COUNT(DRILL_ANSWERS),
    RIICHI_COUNT(DRILL_RIGHT),
    {"GRAPHICS",
     [](const Settings& s) {
         return std::string(s.GRAPHICS == GraphicsQuality::high  ? "high"
                            : s.GRAPHICS == GraphicsQuality::low ? "low"
                                                                 : "auto");
     },
     [](std::string_view v, Settings& s) {
         if (v != "auto" && v != "high" && v != "low") return false;
         // Mirrors write above: unset travels as "auto", so saving does not turn a choice not yet
         // made into high or low.
         s.GRAPHICS = v == "high"  ? GraphicsQuality::high
                      : v == "low" ? GraphicsQuality::low
                                   : GraphicsQuality::unset;
         return true;
     }},
};

#undef RIICHI_COUNT

#undef RIICHI_FLAG

}  // namespace

std::string MoreSettingsText::toText(const Settings& s, const std::vector<std::string>& unknown) {
    std::string out = "# Riichi: the settings newer than playerInfo.dat, one KEY=value a line.\n";
    out += std::string(kVersionKey) + "=" + std::to_string(kVersion) + "\n";
    for (const TextMember& m : kTextMembers) out += std::string(m.name) + "=" + m.write(s) + "\n";
    size_t kept = 0;
    for (const std::string& line : unknown) {
        // Each line costs its length plus the newline, the same sum fromText keeps, so 11
        // characters count as 12. A line that is too long is passed over, and a shorter one after
        // it may still fit.
        if (kept + line.size() + 1 > kMaxKeptBytes) continue;
        kept += line.size() + 1;
        out += line + "\n";
    }
    return out;
}

// Results are handed out at the end, so false leaves into, unknown, replaced and dropped untouched
// and sets error. Only a missing or wrong version line fails the text; faults in later lines are
// listed in replaced and the rest is still used. dropped may be null.
bool MoreSettingsText::fromText(std::string_view text, Settings& into,
                                std::vector<std::string>& unknown,
                                std::vector<std::string>& replaced, std::string& error,
                                size_t* dropped) {
    Settings s = into;
    size_t kept_bytes = 0, dropped_lines = 0;
    std::vector<std::string> others, bad;
    std::vector<std::string_view> seen;
    bool versioned = false;
    int32_t line_number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a newline is read as well: end is npos, raw was the whole rest, and
        // the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_number;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : trim(line.substr(eq + 1));
        if (!versioned) {
            int32_t version = 0;
            const auto [ptr, ec] =
                std::from_chars(value.data(), value.data() + value.size(), version);
            // The pointer test refuses trailing characters: "2" passes, "2x" stops at the x. The
            // number is not used further, so a file of a higher version is read by the same rules.
            if (key != kVersionKey || ec != std::errc() || ptr != value.data() + value.size() ||
                version < 1) {
                error = "its first line is not " + std::string(kVersionKey) + "=N";
                return false;
            }
            versioned = true;
            continue;
        }
        if (eq == std::string_view::npos || key.empty()) {
            bad.push_back("line " + std::to_string(line_number) + " (no KEY=value)");
            continue;
        }
        const auto member = std::find_if(std::begin(kTextMembers), std::end(kTextMembers),
                                         [&](const TextMember& m) { return key == m.name; });
        if (member == std::end(kTextMembers)) {
            // Another build's setting: kept as it came for that build, while there is room.
            const std::string_view kept = trim(raw);
            // Counted as toText counts, so what is kept here fits when it is written back. A
            // dropped line is not named in replaced; the caller learns of it through the count.
            if (kept_bytes + kept.size() + 1 > kMaxKeptBytes) {
                ++dropped_lines;
                continue;
            }
            kept_bytes += kept.size() + 1;
            others.emplace_back(kept);
            continue;
        }
        // The first line for a key wins even when its value was bad, because seen is filled before
        // the value is read: AUTO_WIN=x followed by AUTO_WIN=1 leaves the default and reports both
        // lines.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            bad.push_back(std::string(member->name) + " (given again)");
            continue;
        }
        seen.push_back(key);
        if (!member->read(value, s)) {
            // A failed read leaves the field as it was, which on a load is the value in memory.
            // Writing out a fresh Settings and reading that back sets the default without knowing
            // the field's type here.
            member->read(member->write(Settings{}), s);
            bad.emplace_back(member->name);
        }
    }
    if (!versioned) {
        error = "it holds no " + std::string(kVersionKey) + " line";
        return false;
    }
    into = s;
    unknown = std::move(others);
    if (dropped) *dropped = dropped_lines;
    replaced.insert(replaced.end(), bad.begin(), bad.end());
    return true;
}

// ---- PersistentData ------------------------------------------------------------------

namespace {

constexpr std::string_view kBackupSuffix = ".bak";

/// "20261225-081503-01": the time in UTC, so names sort as the backups were made.
std::string backupStamp(int32_t serial) {
    // The stamp is 15 characters of date and time and 3 of serial, 18 in all, which isBackupOf
    // counts on; a serial above 99 would break that.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    char serial_text[8];
    std::snprintf(serial_text, sizeof serial_text, "-%02d", serial);
    return std::string(buf) + serial_text;
}

/// Whether `file_name` is a backup of `name` made by backUp.
bool isBackupOf(std::string_view file_name, std::string_view name) {
    // name + "." + YYYYMMDD-HHMMSS-NN + ".bak"
    constexpr size_t kStampLength = 18;
    // The length is tested first, so the index and substr below stay inside the name. For
    // playerInfo.dat it is 14 + 1 + 18 + 4 = 37 characters. The match is strict because backUp
    // deletes the oldest files that pass it.
    if (file_name.size() != name.size() + 1 + kStampLength + kBackupSuffix.size()) return false;
    if (!file_name.starts_with(name) || file_name[name.size()] != '.' ||
        !file_name.ends_with(kBackupSuffix))
        return false;
    const std::string_view stamp = file_name.substr(name.size() + 1, kStampLength);
    for (size_t i = 0; i < stamp.size(); ++i) {
        const bool dash = i == 8 || i == 15;
        if (dash ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) return false;
    }
    return true;
}

std::string listText(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

PersistentData::PersistentData(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    if (!folder_.empty() && fs::exists(folder_, ec) && !fs::is_directory(folder_, ec)) {
        engine::warnLog("Data folder ", folder_.string(),
                        " is not a folder (a file is there): the settings and the match "
                        "records are neither read nor saved in this run");
        // An empty folder_ stands for no storage: the file paths come out empty, both reads report
        // missing and save fails with a reason.
        folder_.clear();
    }
    if (!folder_.empty()) {
        // Saves killed half-way leave their temporary files: an old one is no one's.
        constexpr std::chrono::minutes kStale{10};
        engine::removeStaleTemporaries(folder_, kStale);
        // The records folder (records::recordsFolder) by its name: the settings reader is
        // built without the records library too (its fuzz target).
        engine::removeStaleTemporaries(folder_ / "records", kStale);
    }
    Settings s;
    const FileState main = readMain(s, "start-up");
    readMore(s, "start-up");
    settings() = s;
    // Waits for both reads, since the text is written from more_unknown_ as well as from s.
    // ENABLE_TUTOR is cleared afterwards and in memory alone, so a repair keeps the value the file
    // had.
    rewriteSettled(s);
    if (main == FileState::read) {
        // The tutor is a help for one sitting; a new run starts without it.
        ENABLE_TUTOR = false;
        FIRST_LAUNCH_VISIBLE = false;
    } else {
        FIRST_LAUNCH_VISIBLE = true;
    }
}

fs::path PersistentData::filePath() const {
    return folder_.empty() ? fs::path() : folder_ / kFileName;
}

fs::path PersistentData::moreFilePath() const {
    return folder_.empty() ? fs::path() : folder_ / kMoreFileName;
}

void PersistentData::load() {
    // Starting from the settings in memory lets a missing or unusable file leave its values
    // standing. ENABLE_TUTOR comes back as the file has it, unlike at start-up.
    Settings s = settings();
    readMain(s, "load");
    readMore(s, "load");
    settings() = s;
    rewriteSettled(s);
}

void PersistentData::reload() {
    // Only RECORDS is taken over, so unsaved changes to the other settings stay in memory. The
    // rest of s still serves rewriteSettled: a repaired file is written from what it held and not
    // from changes the player has not saved.
    Settings s = settings();
    if (readMain(s, "load") == FileState::read) RECORDS = s.RECORDS;
    rewriteSettled(s);
}

void PersistentData::save() {
    saved_once_ = true;
    std::string error;
    if (folder_.empty()) {
        error = "there is no data folder";
    } else {
        const std::vector<uint8_t> bytes = PlayerSettings::toBytes(settings());
        const std::string text = MoreSettingsText::toText(settings(), more_unknown_);
        std::string why;
        if (!writeOne(filePath(), {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                      main_blocked_, why))
            error = why;
        // Tried even when the first file failed, so one bad file does not hold back the other. The
        // first reason is the one reported.
        if (!writeOne(moreFilePath(), text, more_blocked_, why) && error.empty()) error = why;
    }
    if (error.empty())
        save_error_.clear();
    else
        noteFailedSave(error);
}

bool PersistentData::writeOne(const fs::path& file, std::string_view bytes, bool& blocked,
                              std::string& why) {
    // A set flag means that what lies at this path must not be written over. The move is tried
    // again at each save, as the hindrance may be gone by then.
    if (blocked && !backUp(file, true, blocked, nullptr)) {
        why = file.filename().string() + " could not be used and could not be moved aside";
        return false;
    }
    return engine::writeFileAtomically(file, bytes, &why);
}

// Missing is silent, read means out holds the file's values, and unusable means out is unchanged
// and the file was set aside or, where that failed, blocked. A file is queued for rewriting only
// when values in it were replaced.
PersistentData::FileState PersistentData::readMain(Settings& out, const char* moment) {
    if (folder_.empty()) return FileState::missing;
    const fs::path path = filePath();
    std::string bytes, reason;
    const engine::ReadOutcome got = engine::readRegularFile(path, kMaxFileBytes, bytes, reason);
    if (got == engine::ReadOutcome::missing) return FileState::missing;
    std::vector<std::string> replaced;
    if (got == engine::ReadOutcome::read) {
        std::string error;
        const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            bytes.size());
        if (PlayerSettings::fromBytes(view, out, replaced, error)) {
            if (!replaced.empty()) settle(path, replaced, main_blocked_);
            return FileState::read;
        }
        reason =
            error.starts_with("it keeps") ? error : "it is not a settings record (" + error + ")";
    }
    // moment is compared as a string_view because == on two char pointers compares addresses.
    setAside(path, reason, moment, main_blocked_,
             std::string_view(moment) == "start-up" ? " and this run starts as a first launch"
                                                    : " and the settings in memory stay");
    return FileState::unusable;
}

PersistentData::FileState PersistentData::readMore(Settings& out, const char* moment) {
    if (folder_.empty()) return FileState::missing;
    const fs::path path = moreFilePath();
    std::string text, reason;
    const engine::ReadOutcome got = engine::readRegularFile(path, kMaxFileBytes, text, reason);
    if (got == engine::ReadOutcome::missing) return FileState::missing;
    std::vector<std::string> replaced;
    if (got == engine::ReadOutcome::read) {
        std::string error;
        size_t dropped = 0;
        // Success replaces more_unknown_, which save hands to toText so that other builds' lines
        // survive; a failed read leaves the lines of the last good one.
        if (MoreSettingsText::fromText(text, out, more_unknown_, replaced, error, &dropped)) {
            if (dropped > 0)
                engine::warnLog("Settings file ", path.string(), ": ", dropped,
                                " lines of other builds' settings left out, as the file may "
                                "hold only ",
                                MoreSettingsText::kMaxKeptBytes,
                                " bytes of them; the file as it was is kept as a backup");
            // settle makes its own copy and queues the path, so this branch is for lines dropped
            // with nothing replaced; running both would back up and write the file twice. The
            // rewrite brings the file inside the limit, so the next start does not warn again.
            if (dropped > 0 && replaced.empty()) {
                std::string kept;
                backUp(path, false, more_blocked_, &kept);
                rewrite_.push_back(path);
            }
            if (!replaced.empty()) settle(path, replaced, more_blocked_);
            return FileState::read;
        }
        reason = "it is not a settings text (" + error + ")";
    }
    setAside(path, reason, moment, more_blocked_, " and its settings take their defaults");
    return FileState::unusable;
}

void PersistentData::setAside(const fs::path& path, const std::string& reason,
                              std::string_view moment, bool& blocked, std::string_view outcome) {
    std::string kept;
    const bool moved = backUp(path, true, blocked, &kept);
    engine::warnLog(
        "Settings file ", path.string(), " not used at ", moment, ": ", reason, "; it is ",
        moved && !kept.empty() ? "kept as " + kept : std::string("left where it is"), outcome);
}

void PersistentData::settle(const fs::path& path, const std::vector<std::string>& replaced,
                            bool& blocked) {
    std::string kept;
    // Copied and not moved, so the file stays in place until the rewrite replaces it and a run
    // that ends in between still leaves one to read.
    const bool copied = backUp(path, false, blocked, &kept);
    engine::warnLog("Settings file ", path.string(), ": ", listText(replaced),
                    replaced.size() == 1 ? " was" : " were",
                    " out of range and set to the default; the other values are kept",
                    copied ? "; the file as it was is kept as " + kept : std::string());
    // The file is written again once read, so the next start finds it whole.
    rewrite_.push_back(path);
}

void PersistentData::rewriteSettled(const Settings& as_read) {
    std::vector<fs::path> files;
    // The list is emptied before writing, so a path whose write fails is not tried again from
    // here; the next save writes both files anyway.
    files.swap(rewrite_);
    for (const fs::path& file : files) {
        std::string why;
        const bool main = file == filePath();
        const std::vector<uint8_t> bytes =
            main ? PlayerSettings::toBytes(as_read) : std::vector<uint8_t>();
        const std::string text =
            main ? std::string() : MoreSettingsText::toText(as_read, more_unknown_);
        // The view borrows from bytes or text, so both have to live until writeOne returns.
        const std::string_view content =
            main ? std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())
                 : std::string_view(text);
        if (!writeOne(file, content, main ? main_blocked_ : more_blocked_, why))
            noteFailedSave(why);
    }
}

void PersistentData::noteFailedSave(const std::string& why) {
    save_error_ = why;
    ++failed_saves_;
    engine::warnLog("Settings not saved: ", why,
                    "; they are kept in memory and saved again at the next save");
}

// True means the backup was made or there was nothing to keep; in the second case kept is not
// written. move clears the path of an unusable file, a copy leaves it there for a repair. blocked
// is cleared when a move succeeds or nothing is there.
bool PersistentData::backUp(const fs::path& file, bool move, bool& blocked, std::string* kept) {
    std::error_code ec;
    const fs::path target = engine::linkTarget(file);
    const fs::file_status st = fs::status(target, ec);
    if (!fs::exists(st)) {
        blocked = false;
        return true;
    }
    if (!fs::is_regular_file(st)) {
        // A folder, FIFO or device is someone else's: neither moved nor written over.
        blocked = true;
        return false;
    }
    const std::string name = file.filename().string();
    // After the last one of this second, so the names keep the order they were made in
    // even when older ones of the same second were pruned.
    const auto backupName = [&](int32_t serial) {
        return folder_ / (name + "." + backupStamp(serial) + std::string(kBackupSuffix));
    };
    int32_t next = 1;
    // All 99 names are looked at, with no stop at the first free one: with 01 pruned and 02 and 03
    // left, next becomes 4. symlink_status does not follow links, so a dangling link counts as
    // taken.
    for (int32_t serial = 1; serial < 100; ++serial)
        if (fs::exists(fs::symlink_status(backupName(serial), ec))) next = serial + 1;
    const fs::path backup = backupName(std::min(next, 99));
    // A link is kept and its target copied: the next save writes through it again.
    if (move && !fs::is_symlink(file, ec))
        fs::rename(file, backup, ec);
    else
        fs::copy_file(target, backup, ec);
    if (ec) {
        engine::warnLog("Settings file ", file.string(), " could not be kept as ",
                        backup.filename().string(), " (", ec.message(), ")",
                        move ? "; it will not be written over" : "");
        // Only a failed move blocks: the original is still in place and its content was not
        // usable. Before a copy the values were read, so the file may be written.
        if (move) blocked = true;
        return false;
    }
    if (move) blocked = false;
    if (kept) *kept = backup.filename().string();
    // The newest few are enough to go back to.
    const std::vector<fs::path> all = backupsOf(folder_, name);
    // The list is sorted oldest first, so the front goes: with five backups and a limit of three,
    // i is 0 and 1. Adding to i, and not subtracting from size(), avoids wrapping below zero when
    // there are few. A failed removal does not change the result.
    for (size_t i = 0; i + kBackupsKept < all.size(); ++i) fs::remove(all[i], ec);
    return true;
}

std::vector<fs::path> PersistentData::backupsOf(const fs::path& folder, std::string_view name) {
    std::vector<fs::path> found;
    std::error_code ec;
    // The error_code forms report instead of throwing: a folder that cannot be opened gives an
    // empty list, and a failed step ends the loop with what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file_name = it->path().filename().string();
        if (isBackupOf(file_name, name) && it->is_regular_file(ec)) found.push_back(it->path());
    }
    // The names share folder and prefix and differ in the stamp alone, so path order is order of
    // time, which the pruning in backUp needs.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace riichi
