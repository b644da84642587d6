#pragma once
// The player's settings and lifetime records, kept for the whole run and stored in
// one file, "playerInfo.dat", in the data folder: a PlayerSettings record in the .NET
// binary object format (engine/nrbf.hpp).
//
// A file that cannot be used (damaged, cut short, or with a records array of
// another length than this build's) is never thrown away: it is renamed to
// "playerInfo.dat.bak" and the run goes on as a first launch.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "table/table_services.hpp"

namespace riichi {

/// The stored record; member names in the file are the field names.
struct PlayerSettings {
    int32_t STARTING_POINTS = 25000;
    float ANIMATION_TIME = 1;
    bool ENGLISH_TILES = true;
    bool ZOOM = true;
    bool ENABLE_TUTOR = false;
    bool FAST_WALL_BUILD = false;
    float MASTER_AUDIO = 0;  // the volume sliders' values, dB
    float SFX_AUDIO = 0;
    float AMBIENT_AUDIO = 0;
    float SPFX_AUDIO = 0;
    std::vector<int32_t> RECORDS = std::vector<int32_t>(6, 0);  // by RecordIndex
    int32_t AD_GRACE_COUNTER = 5;
    int32_t ROUNDS_SINCE_LAST_AD = 0;
    bool DEFAULT_ORTHO = false;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;

    std::vector<uint8_t> toBytes() const;
    /// The record of a settings file. Members may come in any order, with others besides;
    /// each of ours must be there once with its type. On refusal `error` says why.
    static std::optional<PlayerSettings> fromBytes(std::span<const uint8_t> bytes,
                                                   std::string& error);
};

class PersistentData : public TableSettings {
  public:
    static constexpr const char* kFileName = "playerInfo.dat";
    static constexpr const char* kBackupName = "playerInfo.dat.bak";
    /// The number of records this build expects in the file.
    static constexpr int32_t NEWEST_RECORD_LENGTH = 6;

    /// The live instance: the first one made, until it goes. A later one does not replace it.
    static PersistentData* pd;

    /// Start-up: reads `folder`/playerInfo.dat, with the tutor off whatever it says, or takes
    /// the first-launch values when there is no usable file. An empty folder keeps
    /// everything in memory.
    explicit PersistentData(std::filesystem::path folder);
    ~PersistentData() override;

    // Beside the table's fields (STARTING_POINTS .. RECORDS, table_services.hpp):
    int32_t AD_GRACE_COUNTER = 5;       // stored and loaded, changed by nothing
    int32_t ROUNDS_SINCE_LAST_AD = 0;   // stored and loaded, changed by nothing
    bool FIRST_LAUNCH_VISIBLE = false;  // not stored: true only in a run begun without a file
    float MASTER_AUDIO = 0;             // the volume sliders' values, dB (-80 .. 0)
    float SFX_AUDIO = 0;
    float AMBIENT_AUDIO = 0;
    float SPFX_AUDIO = 0;
    bool DEFAULT_ORHO = false;  // start the table camera orthographic; stored as DEFAULT_ORTHO

    /// Copies every stored member from the file into the fields, the tutor included; with no
    /// file, nothing. A file that cannot be used is set aside and the fields stay.
    void load();
    void reload() override { load(); }
    /// Writes every stored member into the file (made when missing). A failure leaves the
    /// old file and writes a debug line.
    void save() override;

    /// The fields as the record to store, and back (the tutor and the ad fields included).
    PlayerSettings toPlayerSettings() const;
    void apply(const PlayerSettings& s);

    const std::filesystem::path& folder() const { return folder_; }
    /// Empty when the folder is.
    std::filesystem::path filePath() const;
    /// Whether the last save reached the file.
    bool lastSaveSucceeded() const { return last_save_ok_; }

  private:
    enum class FileState : int32_t { missing, read, unusable };
    /// Reads the file into `out`; an unusable one is set aside with a debug line.
    FileState readFile(PlayerSettings& out, bool start_up);
    /// Renames the file to the backup name; false (and a debug line) when it cannot.
    bool setAside();
    void takeFirstLaunchValues();

    std::filesystem::path folder_;
    // An unusable file that could not be renamed: it is not written over until it is.
    bool unusable_in_place_ = false;
    bool last_save_ok_ = false;
};

}  // namespace riichi
