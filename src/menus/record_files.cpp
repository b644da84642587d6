#include "menus/record_files.hpp"

#include "engine/log.hpp"
#include "records/record_store.hpp"

namespace riichi {

std::vector<SavedRecord> listSavedRecords(const std::filesystem::path& data_folder) {
    std::vector<SavedRecord> out;
    if (data_folder.empty()) return out;
    for (const std::filesystem::path& p :
         records::listRecords(records::recordsFolder(data_folder))) {
        SavedRecord r;
        r.path = p;
        r.readable = records::loadRecord(p, r.record, r.problem);
        if (!r.readable) engine::debugLog("match record not read: ", r.problem);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<records::MatchRecord> loadSavedRecords(const std::filesystem::path& data_folder) {
    std::vector<records::MatchRecord> out;
    for (SavedRecord& r : listSavedRecords(data_folder))
        if (r.readable) out.push_back(std::move(r.record));
    return out;
}

}  // namespace riichi
