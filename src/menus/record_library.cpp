// The records folder at any size. Sections: one file's summary, the index file, the
// library, the reading off the frame thread.
#include "menus/record_library.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/data_folder.hpp"
#include "engine/log.hpp"
#include "engine/printable.hpp"
#include "records/record_store.hpp"
#include "records/replay.hpp"

namespace riichi {

namespace fs = std::filesystem;

// ---- one file's summary ---------------------------------------------------------------

RecordSummary summarizeRecordFile(const fs::path& folder, const RecordFile& file) {
    RecordSummary s;
    s.file = file;
    s.path = folder / file.name;
    records::MatchRecord m;
    std::string why;
    if (!records::loadRecord(s.path, m, why)) {
        s.problem = engine::printable(why);
        return s;
    }
    s.readable = true;
    s.ended_at = m.ended_at;
    s.winds = m.rule.winds;
    s.rounds = static_cast<int32_t>(std::min<size_t>(m.rounds.size(), INT32_MAX));
    s.has_final = finalPoints(m, s.final_points);
    s.preset = presetFromName(m.rule.preset);
    s.opponents = strengthFromName(m.rule.opponents);
    const records::ReplayReport report = records::checkRecord(m);
    s.replays = report.consistent;
    if (!s.replays) s.problem = engine::printable(report.problem);
    s.figures = matchFigures(m, 0);
    return s;
}

// ---- the index file -------------------------------------------------------------------
// One line a file, its fields apart by tabs:
//   name, modified, size, readable, replays, ended_at, winds, rounds, has_final, four final
//   points, place, rounds, wins, deal-ins, riichi, calls, win value, deal-in value, best hand,
//   preset and opponents (their names or empty), yaku ("name=count,name=count"), problem
// A line that does not read is left out (its file is read again); so is the whole file
// when its first line is not this version's.

namespace {

constexpr std::string_view kIndexHeader = "riichi records index 2";
constexpr size_t kMaxIndexBytes = 256u << 20;
// Bounds of what one record can hold (see the record reader), checked again here: the
// index is a file like any other.
constexpr int64_t kMaxPoints = 40'000'000;
constexpr int64_t kMaxCount = 1'000'000'000;
constexpr int64_t kMaxValue = kMaxPoints * 3 * kMaxCount;

std::vector<std::string_view> split(std::string_view line, char sep) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t at = line.find(sep, from);
        out.push_back(line.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

bool number(std::string_view text, int64_t lowest, int64_t highest, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= lowest && out <= highest;
}

template <class T>
bool field(std::string_view text, int64_t lowest, int64_t highest, T& out) {
    int64_t v = 0;
    if (!number(text, lowest, highest, v)) return false;
    out = static_cast<T>(v);
    return true;
}

void appendLine(std::string& out, const RecordSummary& s) {
    const auto add = [&out](const auto& v) {
        out += '\t';
        out += std::to_string(v);
    };
    out += s.file.name;
    add(s.file.modified);
    add(s.file.size);
    add(int{s.readable});
    add(int{s.replays});
    add(s.ended_at);
    add(s.winds);
    add(s.rounds);
    add(int{s.has_final});
    for (int32_t p : s.final_points) add(p);
    const MatchFigures& f = s.figures;
    add(f.place);
    for (int64_t v : {f.rounds, f.wins, f.deal_ins, f.riichi, f.calls, f.win_value, f.deal_in_value,
                      f.best_hand})
        add(v);
    out += '\t';
    if (s.preset) out += presetName(*s.preset);
    out += '\t';
    if (s.opponents) out += strengthName(*s.opponents);
    out += '\t';
    for (size_t i = 0; i < f.yaku.size(); ++i) {
        if (i) out += ',';
        out += f.yaku[i].first;
        out += '=';
        out += std::to_string(f.yaku[i].second);
    }
    out += '\t';
    out += s.problem;  // printable: no tab, no newline
    out += '\n';
}

bool readLine(std::string_view line, RecordSummary& s) {
    const std::vector<std::string_view> f = split(line, '\t');
    if (f.size() != 26 || f[0].empty()) return false;
    s.file.name = std::string(f[0]);
    if (!records::isRecordFileName(s.file.name)) return false;
    MatchFigures& g = s.figures;
    int64_t readable = 0, replays = 0, has_final = 0;
    bool ok = field(f[1], INT64_MIN, INT64_MAX, s.file.modified) &&
              field(f[2], 0, INT64_MAX, s.file.size) && field(f[3], 0, 1, readable) &&
              field(f[4], 0, 1, replays) && field(f[5], INT64_MIN, INT64_MAX, s.ended_at) &&
              field(f[6], INT32_MIN, INT32_MAX, s.winds) && field(f[7], 0, INT32_MAX, s.rounds) &&
              field(f[8], 0, 1, has_final);
    for (size_t i = 0; i < 4; ++i)
        ok = ok && field(f[9 + i], -3 * kMaxPoints, 3 * kMaxPoints, s.final_points[i]);
    ok = ok && field(f[13], -1, 3, g.place) && field(f[14], 0, kMaxCount, g.rounds) &&
         field(f[15], 0, kMaxCount, g.wins) && field(f[16], 0, kMaxCount, g.deal_ins) &&
         field(f[17], 0, kMaxCount, g.riichi) && field(f[18], 0, kMaxCount, g.calls) &&
         field(f[19], -kMaxValue, kMaxValue, g.win_value) &&
         field(f[20], -kMaxValue, kMaxValue, g.deal_in_value) &&
         field(f[21], -kMaxValue, kMaxValue, g.best_hand);
    if (!ok) return false;
    if (!f[22].empty() && !(s.preset = presetFromName(f[22]))) return false;
    if (!f[23].empty() && !(s.opponents = strengthFromName(f[23]))) return false;
    if (!f[24].empty())
        for (std::string_view pair : split(f[24], ',')) {
            const size_t eq = pair.find('=');
            int64_t count = 0;
            if (eq == std::string_view::npos || eq == 0 ||
                !number(pair.substr(eq + 1), 0, kMaxCount, count))
                return false;
            g.yaku.emplace_back(std::string(pair.substr(0, eq)), count);
        }
    s.problem = engine::printable(f[25]);
    s.readable = readable != 0;
    s.replays = replays != 0;
    s.has_final = has_final != 0;
    g.ended_at = s.ended_at;
    return true;
}

}  // namespace

// ---- the library ----------------------------------------------------------------------

RecordLibrary::RecordLibrary(fs::path data_folder) : data_folder_(std::move(data_folder)) {}

fs::path RecordLibrary::indexPath(const fs::path& data_folder) {
    return data_folder / "records-index.txt";
}

void RecordLibrary::loadIndex() {
    index_loaded_ = true;
    std::string bytes, why;
    if (engine::readRegularFile(indexPath(data_folder_), kMaxIndexBytes, bytes, why) !=
        engine::ReadOutcome::read)
        return;
    const std::string_view text(bytes);
    size_t from = text.find('\n');
    if (from == std::string_view::npos || text.substr(0, from) != kIndexHeader) return;
    const fs::path folder = records::recordsFolder(data_folder_);
    while (++from < text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        RecordSummary s;
        if (readLine(text.substr(from, end - from), s)) {
            s.path = folder / s.file.name;
            std::string name = s.file.name;
            index_.insert_or_assign(std::move(name), std::move(s));
        }
        from = end;
    }
}

void RecordLibrary::list() {
    if (data_folder_.empty()) return;
    if (!index_loaded_) loadIndex();
    files_.clear();
    const fs::path folder = records::recordsFolder(data_folder_);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!records::isRecordFileName(name)) continue;
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        files_.push_back({std::move(name),
                          int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec,
                          static_cast<uint64_t>(st.st_size)});
    }
    // Names begin with the time the match ended: by name is by time, the newest first.
    std::sort(files_.begin(), files_.end(), [](const RecordFile& a, const RecordFile& b) {
        return a.name != b.name ? a.name > b.name : a.modified > b.modified;
    });
}

const RecordSummary& RecordLibrary::summary(size_t i) {
    const RecordFile& file = files_.at(i);
    const auto it = index_.find(file.name);
    if (it != index_.end() && it->second.file.modified == file.modified &&
        it->second.file.size == file.size)
        return it->second;
    ++files_read_;
    index_changed_ = true;
    RecordSummary s = summarizeRecordFile(records::recordsFolder(data_folder_), file);
    if (!s.readable) engine::debugLog("match record not read: ", s.problem);
    return index_.insert_or_assign(file.name, std::move(s)).first->second;
}

void RecordLibrary::saveIndex() {
    if (!index_changed_ || data_folder_.empty()) return;
    std::string out(kIndexHeader);
    out += '\n';
    for (const RecordFile& f : files_)
        if (const auto it = index_.find(f.name); it != index_.end()) appendLine(out, it->second);
    std::string why;
    if (engine::writeFileAtomically(indexPath(data_folder_), out, &why)) index_changed_ = false;
}

// ---- the reading off the frame thread --------------------------------------------------

RecordReading::RecordReading(fs::path data_folder)
    : library_(std::make_unique<RecordLibrary>(std::move(data_folder))) {}

RecordReading::~RecordReading() {
    worker_.join();
}

void RecordReading::start(Job job) {
    worker_.join();
    done_ = 0;
    total_ = 0;
    returned_ = false;
    started_ = true;
    worker_.start(
        [this, job = std::move(job)] {
            job(*library_, done_, total_);
            returned_ = true;  // after the job's results are written
        },
        "records");
}

bool RecordReading::finished() {
    if (!started_ || !returned_) return false;
    worker_.join();
    started_ = false;
    return true;
}

bool RecordReading::wait() {
    if (!started_) return false;
    worker_.join();
    return finished();
}

std::string RecordReading::progressText() const {
    return "Reading match records: " + std::to_string(done_.load()) + " of " +
           std::to_string(total_.load());
}

}  // namespace riichi
