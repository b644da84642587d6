#include "menus/persistent_data.hpp"

#include <algorithm>
#include <fstream>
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
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::streamsize kMaxFileBytes = std::streamsize{64} * 1024;

// ---- The stored members, in the record's order ---------------------------------------

using Field = std::variant<int32_t PlayerSettings::*, float PlayerSettings::*,
                           bool PlayerSettings::*, std::vector<int32_t> PlayerSettings::*>;
struct StoredMember {
    const char* name;
    Field field;
};

const StoredMember kMembers[] = {
    {"STARTING_POINTS", &PlayerSettings::STARTING_POINTS},
    {"ANIMATION_TIME", &PlayerSettings::ANIMATION_TIME},
    {"ENGLISH_TILES", &PlayerSettings::ENGLISH_TILES},
    {"ZOOM", &PlayerSettings::ZOOM},
    {"ENABLE_TUTOR", &PlayerSettings::ENABLE_TUTOR},
    {"FAST_WALL_BUILD", &PlayerSettings::FAST_WALL_BUILD},
    {"MASTER_AUDIO", &PlayerSettings::MASTER_AUDIO},
    {"SFX_AUDIO", &PlayerSettings::SFX_AUDIO},
    {"AMBIENT_AUDIO", &PlayerSettings::AMBIENT_AUDIO},
    {"SPFX_AUDIO", &PlayerSettings::SPFX_AUDIO},
    {"RECORDS", &PlayerSettings::RECORDS},
    {"AD_GRACE_COUNTER", &PlayerSettings::AD_GRACE_COUNTER},
    {"ROUNDS_SINCE_LAST_AD", &PlayerSettings::ROUNDS_SINCE_LAST_AD},
    {"DEFAULT_ORTHO", &PlayerSettings::DEFAULT_ORTHO},
};

/// The primitive type a field is stored with (the element type for the records).
nrbf::PrimitiveType storedType(const Field& field) {
    return std::visit(
        [](auto p) {
            using T = std::remove_cvref_t<decltype(PlayerSettings{}.*p)>;
            if constexpr (std::is_same_v<T, float>) return nrbf::PrimitiveType::Single;
            if constexpr (std::is_same_v<T, bool>) return nrbf::PrimitiveType::Boolean;
            return nrbf::PrimitiveType::Int32;
        },
        field);
}

bool isArray(const Field& field) {
    return std::holds_alternative<std::vector<int32_t> PlayerSettings::*>(field);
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
    if (m.type != want_kind || (m.type != nrbf::BinaryType::String && m.primitive != want))
        return "member " + m.name + " is " + describe(m.type, m.primitive) + " where " +
               describe(want_kind, want) + " is kept";
    if (m.is_null) return "member " + m.name + " holds no array";
    return {};
}

}  // namespace

// ---- PlayerSettings ------------------------------------------------------------------

std::vector<uint8_t> PlayerSettings::toBytes() const {
    nrbf::ClassRecord record;
    record.name = kClassName;
    record.library = kLibraryName;
    for (const StoredMember& stored : kMembers) {
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(this->*p)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    record.members.push_back(nrbf::Member::int32(stored.name, this->*p));
                else if constexpr (std::is_same_v<T, float>)
                    record.members.push_back(nrbf::Member::single(stored.name, this->*p));
                else if constexpr (std::is_same_v<T, bool>)
                    record.members.push_back(nrbf::Member::boolean(stored.name, this->*p));
                else {
                    static_assert(std::is_same_v<T, std::vector<int32_t>>, "a field of a new type");
                    record.members.push_back(nrbf::Member::int32Array(stored.name, this->*p));
                }
            },
            stored.field);
    }
    return nrbf::write(record);
}

std::optional<PlayerSettings> PlayerSettings::fromBytes(std::span<const uint8_t> bytes,
                                                        std::string& error) {
    const nrbf::ReadResult read = nrbf::read(bytes);
    if (!read.record) {
        error = read.error;
        return std::nullopt;
    }
    const nrbf::ClassRecord& record = *read.record;
    if (record.name != kClassName) {
        error = "the record is a " + record.name + ", not a " + kClassName;
        return std::nullopt;
    }
    PlayerSettings s;
    for (const StoredMember& stored : kMembers) {
        const auto same_name = [&](const nrbf::Member& m) { return m.name == stored.name; };
        const auto copies = std::count_if(record.members.begin(), record.members.end(), same_name);
        if (copies != 1) {
            error =
                std::string("member ") + stored.name +
                (copies == 0 ? " is missing" : " is there " + std::to_string(copies) + " times");
            return std::nullopt;
        }
        const nrbf::Member& m =
            *std::find_if(record.members.begin(), record.members.end(), same_name);
        if (std::string why = typeMismatch(m, stored); !why.empty()) {
            error = std::move(why);
            return std::nullopt;
        }
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(s.*p)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    s.*p = m.value.asInt32();
                else if constexpr (std::is_same_v<T, float>)
                    s.*p = m.value.asSingle();
                else if constexpr (std::is_same_v<T, bool>)
                    s.*p = m.value.asBoolean();
                else {
                    (s.*p).clear();
                    for (const nrbf::Primitive& e : m.elements) (s.*p).push_back(e.asInt32());
                }
            },
            stored.field);
    }
    // Members of ours are all there; any others belong to some other build and are skipped.
    return s;
}

// ---- PersistentData ------------------------------------------------------------------

PersistentData* PersistentData::pd = nullptr;

PersistentData::PersistentData(fs::path folder) : folder_(std::move(folder)) {
    if (!pd) pd = this;
    PlayerSettings stored;
    if (readFile(stored, true) == FileState::read) {
        apply(stored);
        // The tutor is a help for one sitting; a new run starts without it.
        ENABLE_TUTOR = false;
        FIRST_LAUNCH_VISIBLE = false;
    } else {
        takeFirstLaunchValues();
    }
}

PersistentData::~PersistentData() {
    if (pd == this) pd = nullptr;
}

fs::path PersistentData::filePath() const {
    return folder_.empty() ? fs::path() : folder_ / kFileName;
}

void PersistentData::takeFirstLaunchValues() {
    apply(PlayerSettings{});
    FIRST_LAUNCH_VISIBLE = true;
}

PlayerSettings PersistentData::toPlayerSettings() const {
    PlayerSettings s;
    s.STARTING_POINTS = STARTING_POINTS;
    s.ANIMATION_TIME = ANIMATION_TIME;
    s.ENGLISH_TILES = ENGLISH_TILES;
    s.ZOOM = ZOOM;
    s.ENABLE_TUTOR = ENABLE_TUTOR;
    s.FAST_WALL_BUILD = FAST_WALL_BUILD;
    s.MASTER_AUDIO = MASTER_AUDIO;
    s.SFX_AUDIO = SFX_AUDIO;
    s.AMBIENT_AUDIO = AMBIENT_AUDIO;
    s.SPFX_AUDIO = SPFX_AUDIO;
    s.RECORDS.assign(RECORDS.begin(), RECORDS.end());
    s.AD_GRACE_COUNTER = AD_GRACE_COUNTER;
    s.ROUNDS_SINCE_LAST_AD = ROUNDS_SINCE_LAST_AD;
    s.DEFAULT_ORTHO = DEFAULT_ORHO;
    return s;
}

void PersistentData::apply(const PlayerSettings& s) {
    STARTING_POINTS = s.STARTING_POINTS;
    ANIMATION_TIME = s.ANIMATION_TIME;
    ENGLISH_TILES = s.ENGLISH_TILES;
    ZOOM = s.ZOOM;
    ENABLE_TUTOR = s.ENABLE_TUTOR;
    FAST_WALL_BUILD = s.FAST_WALL_BUILD;
    MASTER_AUDIO = s.MASTER_AUDIO;
    SFX_AUDIO = s.SFX_AUDIO;
    AMBIENT_AUDIO = s.AMBIENT_AUDIO;
    SPFX_AUDIO = s.SPFX_AUDIO;
    RECORDS.fill(0);
    std::copy_n(s.RECORDS.begin(), std::min(s.RECORDS.size(), RECORDS.size()), RECORDS.begin());
    AD_GRACE_COUNTER = s.AD_GRACE_COUNTER;
    ROUNDS_SINCE_LAST_AD = s.ROUNDS_SINCE_LAST_AD;
    DEFAULT_ORHO = s.DEFAULT_ORTHO;
}

void PersistentData::load() {
    PlayerSettings stored;
    if (readFile(stored, false) == FileState::read) apply(stored);
}

void PersistentData::save() {
    last_save_ok_ = false;
    if (folder_.empty()) {
        engine::warnLog("Settings not saved: there is no data folder");
        return;
    }
    if (unusable_in_place_ && !setAside()) {
        engine::warnLog("Settings not saved: ", filePath().string(),
                        " could not be used and could not be moved aside, so it is kept as is");
        return;
    }
    const std::vector<uint8_t> bytes = toPlayerSettings().toBytes();
    last_save_ok_ = engine::writeFileAtomically(
        filePath(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

PersistentData::FileState PersistentData::readFile(PlayerSettings& out, bool start_up) {
    if (folder_.empty()) return FileState::missing;
    const fs::path path = filePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return FileState::missing;

    std::string reason;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in) {
        reason = "it cannot be opened";
    } else {
        bytes.resize(static_cast<size_t>(kMaxFileBytes) + 1);
        in.read(reinterpret_cast<char*>(bytes.data()), kMaxFileBytes + 1);
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad())
            reason = "reading it failed";
        else if (static_cast<std::streamsize>(bytes.size()) > kMaxFileBytes)
            reason = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    }
    if (reason.empty()) {
        std::string error;
        if (auto s = PlayerSettings::fromBytes(bytes, error)) {
            if (static_cast<int32_t>(s->RECORDS.size()) == NEWEST_RECORD_LENGTH) {
                out = std::move(*s);
                return FileState::read;
            }
            reason = "it keeps " + std::to_string(s->RECORDS.size()) +
                     " records where this build keeps " + std::to_string(NEWEST_RECORD_LENGTH);
        } else {
            reason = "it is not a settings record (" + error + ")";
        }
    }
    const bool kept_aside = setAside();
    engine::warnLog(
        "Settings file ", path.string(), " not used at ", start_up ? "start-up" : "load", ": ",
        reason, "; it is ", kept_aside ? std::string("kept as ") + kBackupName : "left where it is",
        start_up ? " and this run starts as a first launch" : " and the settings in memory stay");
    return FileState::unusable;
}

bool PersistentData::setAside() {
    const fs::path path = filePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        unusable_in_place_ = false;
        return true;
    }
    fs::rename(path, folder_ / kBackupName, ec);
    if (ec) {
        engine::warnLog("Settings file ", path.string(), " could not be renamed to ", kBackupName,
                        " (", ec.message(), "); it will not be written over");
        unusable_in_place_ = true;
        return false;
    }
    unusable_in_place_ = false;
    return true;
}

}  // namespace riichi
