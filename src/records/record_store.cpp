#include "records/record_store.hpp"

#include <algorithm>
#include <ctime>

#include "engine/data_folder.hpp"

namespace riichi::records {

std::filesystem::path recordsFolder(const std::filesystem::path& data_folder) {
    return data_folder / "records";
}

std::string recordFileName(int64_t ended_at, uint64_t seed) {
    const std::time_t t = static_cast<std::time_t>(ended_at);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(buf) + "_seed-" + std::to_string(seed) + ".json";
}

bool isRecordFileName(const std::string& name) {
    // YYYY-MM-DD_HH-MM-SS_seed-<digits>[-<digits>].json
    if (name.size() < 31 || name.compare(19, 6, "_seed-") != 0 ||
        name.compare(name.size() - 5, 5, ".json") != 0)
        return false;
    for (size_t i = 0; i < 19; ++i) {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        const char sep = i == 10 ? '_' : (i == 4 || i == 7 || i == 13 || i == 16) ? '-' : 0;
        if (sep ? c != sep : !digit) return false;
    }
    bool any = false;
    for (size_t i = 25; i + 5 < name.size(); ++i) {
        const char c = name[i];
        if (c >= '0' && c <= '9')
            any = true;
        else if (c != '-' || !any)
            return false;
    }
    return any;
}

std::vector<std::filesystem::path> listRecords(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (isRecordFileName(it->path().filename().string())) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.filename().string() > b.filename().string();
    });
    return out;
}

bool saveRecord(const std::filesystem::path& folder, const MatchRecord& record, std::string& error,
                size_t keep, std::filesystem::path* written) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    const int64_t ended = record.ended_at != 0 ? record.ended_at : std::time(nullptr);
    const std::string base = recordFileName(ended, record.seed);
    const std::string text = writeRecord(record);
    // Two matches ending in the same second with the same seed keep both files, even two
    // games on one folder saving at the same moment: a name is taken only while it is
    // free, and the next one tried when it is not.
    constexpr int kNames = 1000;
    std::string name;
    for (int n = 1;; ++n) {
        if (n == kNames) {
            error = (folder / base).string() + ": " + std::to_string(kNames) +
                    " records of that second and seed are there already";
            return false;
        }
        name = n == 1 ? base : base.substr(0, base.size() - 5) + "-" + std::to_string(n) + ".json";
        // A name seen taken is passed over unwritten; one taken meanwhile is told below.
        if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, ec))) continue;
        std::string why;
        const engine::WriteOutcome w = engine::writeNewFileAtomically(folder / name, text, &why);
        if (w == engine::WriteOutcome::written) break;
        if (w == engine::WriteOutcome::failed) {
            error = (folder / name).string() + ": " + why;
            return false;
        }
    }
    if (written) *written = folder / name;
    const std::vector<std::filesystem::path> all = listRecords(folder);
    for (size_t i = keep; i < all.size(); ++i) std::filesystem::remove(all[i], ec);
    return true;
}

}  // namespace riichi::records
