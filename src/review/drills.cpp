#include "review/drills.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/data_folder.hpp"
#include "engine/log.hpp"
#include "records/recorder.hpp"
#include "records/round_actions.hpp"
#include "table/match_runner.hpp"

namespace riichi::review {

namespace {

// A drill is worth asking only where the difference is more than a matter of taste.
constexpr int32_t kDrillCost = 100;

// Names are file names of our own records or "self-play:SEED": letters, digits and
// ". _ - :" only, never a leading dot, so a name read from the file names a file in the
// records folder and nothing else.
bool isWord(std::string_view s) {
    if (s.empty() || s.size() > 200 || s.front() == '.') return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-' || c == ':';
    });
}

template <typename T>
bool number(std::string_view s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) w.push_back(line.substr(start, i - start));
    }
    return w;
}

std::string kindName(int32_t kind) {
    return kind >= 0 && kind < 34 ? MahjongTileData::fromInt(kind).getShortName() : "?";
}

}  // namespace

// ---- the file -------------------------------------------------------------------------------

void ReviewStore::parse(std::string_view text) {
    reviews_.clear();
    drills_.clear();
    size_t at = 0;
    int32_t line_no = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_no;
        const auto w = words(line);
        if (w.empty() || w[0] == "version=1") continue;
        bool ok = false;
        if (w[0] == "match" && w.size() == 7 && isWord(w[1])) {
            ReviewEntry e;
            e.record = std::string(w[1]);
            ok = number(w[2], e.ended_at) && number(w[3], e.rating) && number(w[4], e.decisions) &&
                 number(w[5], e.agreed) && number(w[6], e.loss) && e.rating >= 0 &&
                 e.rating <= 100 && e.decisions >= 0 && e.agreed >= 0 && e.agreed <= e.decisions;
            if (ok && reviews_.size() < kMaxReviews) reviews_.push_back(e);
        } else if (w[0] == "drill" && w.size() == 7 && isWord(w[1])) {
            DrillEntry d;
            d.record = std::string(w[1]);
            ok = number(w[2], d.round) && number(w[3], d.action) && number(w[4], d.seat) &&
                 number(w[5], d.cost) && number(w[6], d.right) && d.round >= 0 && d.action >= 0 &&
                 d.seat >= 0 && d.seat <= 3 && d.right >= 0;
            if (ok && drills_.size() < kMaxDrills) drills_.push_back(d);
        }
        if (!ok)
            engine::debugLog("reviews.txt line ", line_no, " not read: not a review or drill line");
    }
}

std::string ReviewStore::text() const {
    std::ostringstream out;
    out << "version=1\n";
    for (const ReviewEntry& e : reviews_)
        out << "match " << e.record << ' ' << e.ended_at << ' ' << e.rating << ' ' << e.decisions
            << ' ' << e.agreed << ' ' << e.loss << '\n';
    for (const DrillEntry& d : drills_)
        out << "drill " << d.record << ' ' << d.round << ' ' << d.action << ' ' << d.seat << ' '
            << d.cost << ' ' << d.right << '\n';
    return out.str();
}

bool ReviewStore::load(const std::filesystem::path& path, std::string* error) {
    std::string bytes, why;
    // Five hundred reviews and three hundred drills are well under this.
    switch (engine::readRegularFile(path, size_t{256} * 1024, bytes, why)) {
        case engine::ReadOutcome::missing:
            reviews_.clear();
            drills_.clear();
            return true;
        case engine::ReadOutcome::refused:
            if (error) *error = why;
            reviews_.clear();
            drills_.clear();
            return false;
        case engine::ReadOutcome::read:
            break;
    }
    parse(bytes);
    return true;
}

bool ReviewStore::save(const std::filesystem::path& path, std::string* error) const {
    return engine::writeFileAtomically(path, text(), error);
}

// ---- reviews and drills -------------------------------------------------------------------

void ReviewStore::addReview(const std::string& record_name, int64_t ended_at,
                            const Review& review) {
    if (!isWord(record_name)) return;
    ReviewEntry e;
    e.record = record_name;
    e.ended_at = ended_at;
    e.rating = review.rating;
    e.decisions = static_cast<int32_t>(review.decisions.size());
    e.agreed = review.agreed;
    e.loss = static_cast<int64_t>(std::llround(review.total_cost));
    std::erase_if(reviews_, [&](const ReviewEntry& r) { return r.record == record_name; });
    reviews_.push_back(e);
    std::stable_sort(
        reviews_.begin(), reviews_.end(),
        [](const ReviewEntry& a, const ReviewEntry& b) { return a.ended_at < b.ended_at; });
    if (reviews_.size() > kMaxReviews)
        reviews_.erase(reviews_.begin(), reviews_.begin() + static_cast<std::ptrdiff_t>(
                                                                reviews_.size() - kMaxReviews));
    addDrills(record_name, review);
}

void ReviewStore::addSelfPlayDrills(uint64_t seed, const Review& review) {
    addDrills("self-play:" + std::to_string(seed), review);
}

void ReviewStore::addDrills(const std::string& record, const Review& review) {
    for (const Decision& d : review.decisions) {
        if (d.agree || d.kind != DecisionKind::discard || d.cost < kDrillCost) continue;
        const bool known = std::any_of(drills_.begin(), drills_.end(), [&](const DrillEntry& e) {
            return e.record == record && e.round == d.round && e.action == d.action;
        });
        if (known) continue;
        DrillEntry e;
        e.record = record;
        e.round = d.round;
        e.action = d.action;
        e.seat = review.seat;
        e.cost = static_cast<int32_t>(std::lround(std::min(d.cost, 1e6f)));
        drills_.push_back(e);
    }
    // The costliest first; when full, the retired and the cheapest go.
    std::stable_sort(drills_.begin(), drills_.end(), [](const DrillEntry& a, const DrillEntry& b) {
        if (a.retired() != b.retired()) return !a.retired();
        return a.cost > b.cost;
    });
    if (drills_.size() > kMaxDrills) drills_.resize(kMaxDrills);
}

const ReviewEntry* ReviewStore::reviewOf(const std::string& record_name) const {
    for (const ReviewEntry& e : reviews_)
        if (e.record == record_name) return &e;
    return nullptr;
}

std::vector<int32_t> ReviewStore::recentRatings(size_t n) const {
    std::vector<int32_t> out;
    const size_t from = reviews_.size() > n ? reviews_.size() - n : 0;
    for (size_t i = from; i < reviews_.size(); ++i) out.push_back(reviews_[i].rating);
    return out;
}

int32_t ReviewStore::nextDrill(int32_t after) const {
    // The list is kept costliest first: the next open one after `after`, wrapping round.
    const int32_t n = static_cast<int32_t>(drills_.size());
    for (int32_t step = 1; step <= n; ++step) {
        const int32_t i = ((after < 0 ? -1 : after) + step) % n;
        if (!drills_[static_cast<size_t>(i)].retired()) return i;
    }
    return -1;
}

void ReviewStore::answered(int32_t index, bool right) {
    if (index < 0 || index >= static_cast<int32_t>(drills_.size())) return;
    if (right) ++drills_[static_cast<size_t>(index)].right;
}

int32_t ReviewStore::openDrills() const {
    return static_cast<int32_t>(std::count_if(drills_.begin(), drills_.end(),
                                              [](const DrillEntry& d) { return !d.retired(); }));
}

// ---- self-play ------------------------------------------------------------------------------

records::MatchRecord playRecordedMatch(uint64_t seed, int32_t winds, std::array<AITier, 4> tiers) {
    MatchOptions o;
    o.seed = seed;
    o.winds = winds;
    o.behaviour = AIController::Behaviour::evaluator;
    o.tiers = tiers;
    MatchRunner runner(o);
    records::MatchRecorder recorder;
    recorder.header.seed = seed;
    recorder.header.rule = records::ruleBlock(RulePreset::classic, winds, o.starting_points);
    records::MatchRecord finished;
    recorder.on_match_finished = [&](const records::MatchRecord& r) { finished = r; };
    runner.table->addObserver(recorder);
    runner.playMatch();
    return finished;
}

records::MatchRecord selfPlayRecord(uint64_t seed) {
    // The drilled seat (0) plays Normal, so it leaves mistakes to find; a drill's match is
    // played again from its seed to rebuild it.
    return playRecordedMatch(seed, 1,
                             {AITier::normal, AITier::strong, AITier::normal, AITier::strong});
}

// ---- a drill's position and its answer ---------------------------------------------------------

std::optional<DrillPosition> drillPosition(const records::MatchRecord& record,
                                           const DrillEntry& drill) {
    const auto p = positionAt(record, drill.seat, drill.round, drill.action);
    if (!p) return std::nullopt;
    const records::RoundLog& log = record.rounds[static_cast<size_t>(drill.round)];
    std::vector<records::ReplayAction> actions;
    std::string why;
    if (!records::roundActions(log, actions, why)) return std::nullopt;
    const records::ReplayAction& a = actions[static_cast<size_t>(drill.action)];
    if (a.kind != records::ReplayAction::Kind::discard || a.seat != drill.seat) return std::nullopt;
    DrillPosition out;
    out.position = *p;
    out.decision = judgeDiscardDecision(*p, records::kindOfCode(a.tile));
    out.decision.round = drill.round;
    out.decision.action = drill.action;
    out.values = expertValues(*p);
    return out;
}

std::string reasonFor(const Position& p, const Choice& best, const Choice& other) {
    if (best.discard == other.discard) return "the same tile";
    // Against a threat, safety speaks first.
    int32_t threat = -1;
    float worst = 0;
    for (int32_t s = 0; s < 4; ++s) {
        if (s == p.view.self) continue;
        const float t = threatOf(p.view, s);
        if (t > worst) {
            worst = t;
            threat = s;
        }
    }
    if (threat >= 0) {
        const float bd = best.danger[static_cast<size_t>(threat)];
        const float od = other.danger[static_cast<size_t>(threat)];
        if (bd + 0.05f < od) {
            const char* who =
                p.view.riichi_at[static_cast<size_t>(threat)] >= 0 ? "the riichi" : "the open hand";
            bool own_discard = false;
            for (const MahjongTileData& t : p.view.rivers[static_cast<size_t>(threat)])
                own_discard = own_discard || t.realKind() == best.discard;
            if (bd <= 0 && own_discard)
                return std::string("safe against ") + who + ": its own discard";
            if (bd <= 0) return std::string("safe against ") + who;
            return std::string("safer against ") + who;
        }
    }
    if (best.shanten < other.shanten)
        return best.shanten == 0 ? "keeps the hand ready"
                                 : "keeps the hand " + std::to_string(best.shanten) +
                                       (best.shanten == 1 ? " step" : " steps") + " from ready";
    if (best.effective_kinds > other.effective_kinds) {
        const int32_t n = best.effective_kinds - other.effective_kinds;
        return "keeps " + std::to_string(n) + (n == 1 ? " more kind" : " more kinds");
    }
    if (best.effective_unseen > other.effective_unseen) {
        const int32_t n = best.effective_unseen - other.effective_unseen;
        return "keeps " + std::to_string(n) + (n == 1 ? " more tile" : " more tiles");
    }
    return "a hand worth more: " + kindName(other.discard) + " is worth keeping";
}

DrillAnswer answerDrill(const DrillPosition& drill, int32_t chosen) {
    DrillAnswer a;
    a.best = drill.decision.tier;
    a.chosen = judgeDiscard(drill.position, chosen);
    // Another tile is as good an answer when the Expert values it within a few points of
    // its own (two tiles of one shape and one safety often are).
    constexpr float kAsGood = 30;
    const auto value = [&](int32_t k) {
        return k >= 0 && k < 34 ? drill.values[static_cast<size_t>(k)] : -1e9f;
    };
    a.right = chosen == a.best.discard || value(chosen) >= value(a.best.discard) - kAsGood;
    a.reason =
        a.right ? (chosen == a.best.discard ? "the tier's own choice"
                                            : "as good as the tier's " + kindName(a.best.discard))
                : reasonFor(drill.position, a.best, a.chosen);
    return a;
}

}  // namespace riichi::review
