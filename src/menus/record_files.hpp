#pragma once
// The saved match records as the screens read them: every file of the records folder
// in the data folder, read and parsed, newest first. A file that cannot be read stays
// in the list with the reason, so one damaged record never hides the others.

#include <filesystem>
#include <string>
#include <vector>

#include "records/match_record.hpp"

namespace riichi {

struct SavedRecord {
    std::filesystem::path path;
    records::MatchRecord record;
    bool readable = false;
    std::string problem;  // why it could not be read
};

/// The record files of `data_folder`'s records folder, newest first.
std::vector<SavedRecord> listSavedRecords(const std::filesystem::path& data_folder);
/// The readable ones alone.
std::vector<records::MatchRecord> loadSavedRecords(const std::filesystem::path& data_folder);

}  // namespace riichi
