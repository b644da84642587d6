// MATCH HISTORY. Sections: the rows' and the result panel's texts, the list, the replay.
#include "menus/history_screen.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/data_folder.hpp"
#include "engine/log.hpp"
#include "engine/printable.hpp"
#include "engine/scene.hpp"
#include "menus/match_stats.hpp"
#include "menus/menu_style.hpp"
#include "mjai/record_log.hpp"
#include "presentation/table_info.hpp"
#include "records/replay.hpp"
#include "review/drills.hpp"
#include "rules/yaku_table.hpp"
#include "table/player_hand.hpp"
#include "table/round_presentation.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {

using engine::ui::Button;
using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAlign;
using engine::ui::TextVerticalAlign;
using engine::ui::UiNode;
using engine::ui::Vec2;

std::string signedPoints(int32_t v) {
    return (v > 0 ? "+" : "") + formatPoints(v);
}

// A record's texts are the record's own: a number in them may be any length.
constexpr int32_t kMostShown = 999'999'999;

/// `digits` as a number when it is one of at most nine digits; -1 otherwise.
int32_t shortNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return -1;
    int32_t v = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v <= kMostShown ? v : -1;
}

/// The number that ends just before `marker` in `text` as a text ("?" when it is too
/// long, "0" when there is none).
std::string numberBefore(const std::string& text, const std::string& marker) {
    const size_t end = text.find(marker);
    if (end == std::string::npos) return "0";
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == end) return "0";
    const int32_t v = shortNumber(std::string_view(text).substr(start, end - start));
    return v < 0 ? std::string("?") : std::to_string(v);
}

/// A points text's payment as players say it: "7,700 points", "1,000-2,000 points",
/// "4,000 all" (the format's "∀" marks a payment every other seat makes).
std::string paymentText(const std::string& points_text) {
    // What follows the last limit name or han mark, up to "点".
    size_t from = points_text.rfind("飜");
    from = from == std::string::npos ? 0 : from + std::string("飜").size();
    const auto after = [&](std::string_view limit) {
        const size_t at = points_text.find(limit);
        if (at != std::string::npos) from = std::max(from, at + limit.size());
    };
    // "数え役満", as other writers put a counted yakuman, ends as "役満" does.
    for (const LimitBand& band : kLimitBands) after(band.kanji);
    const size_t end = points_text.find("点", from);
    const std::string amount = points_text.substr(from, end == std::string::npos ? 0 : end - from);
    const size_t dash = amount.find('-');
    const auto num = [](const std::string& s) {
        const int32_t v = shortNumber(s);
        return v < 0 ? std::string("?") : formatPoints(v);
    };
    if (points_text.find("∀") != std::string::npos) return num(amount) + " all";
    if (dash != std::string::npos)
        return num(amount.substr(0, dash)) + "-" + num(amount.substr(dash + 1)) + " points";
    return num(amount) + " points";
}

std::string scoreText(const std::string& points_text) {
    // Highest first: a lower band's name is part of a higher one's ("倍満" of "三倍満").
    // A yakuman, counted or not, is told as the round's panel tells it.
    for (auto band = kLimitBands.rbegin(); band != kLimitBands.rend(); ++band)
        if (points_text.find(band->kanji) != std::string::npos)
            return &*band == &kKazoeYakuman ? "yakuman!" : band->name;
    if (points_text.find("符") != std::string::npos)
        return numberBefore(points_text, "飜") + " han, " + numberBefore(points_text, "符") + "fu";
    return {};
}

const char* drawName(const std::string& name) {
    static const std::pair<const char*, const char*> kDraws[] = {
        {"流し満貫", "NAGASHI MANGAN"}, {"九種九牌", "NINE TERMINALS"}, {"四風連打", "FOUR WINDS"},
        {"四家立直", "FOUR RIICHI"},    {"四槓散了", "FOUR KANS"},      {"三家和了", "TRIPLE RON"}};
    for (const auto& [jp, en] : kDraws)
        if (name == jp) return en;
    return "DRAWN GAME";
}

}  // namespace

// ---- texts ---------------------------------------------------------------------------

HistoryRow historyRow(const RecordSummary& saved) {
    HistoryRow row;
    if (saved.ended_at > 0) {
        const auto t = static_cast<std::time_t>(saved.ended_at);
        std::tm local{};
        localtime_r(&t, &local);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local);
        row.when = buf;
    } else {
        row.when = engine::printable(saved.path.stem().string());
    }
    if (!saved.readable) {
        row.placement = "-";
        row.length = "cannot be read";
        return row;
    }
    if (saved.has_final) {
        row.placement = placeName(placeOf(saved.final_points, 0));
        row.points = formatPoints(saved.final_points[0]);
    } else {
        row.placement = "-";
    }
    row.length = std::string(saved.winds == 2 ? "East and South" : "East only") + ", " +
                 std::to_string(saved.rounds) + (saved.rounds == 1 ? " round" : " rounds");
    row.rules = matchRulesText(saved.preset, saved.opponents);
    return row;
}

RoundResultLines roundResultLines(const records::RoundLog& round) {
    RoundResultLines out;
    const records::RoundResult& r = round.result;
    for (size_t i = 0; i < 4; ++i) {
        if (i) out.payments += "   ";
        out.payments += seatName(static_cast<int32_t>(i)) + " " + signedPoints(r.deltas[i]);
    }
    if (r.kind != records::RoundResult::Kind::win || r.wins.empty()) {
        out.banner = drawName(r.name);
        return out;
    }
    const int32_t first = std::clamp(r.wins.front().winner, 0, 3);
    out.banner =
        winBannerText(static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + first));
    for (const records::WinResult& w : r.wins) {
        const bool tsumo = w.from == w.winner;
        std::string how = tsumo ? "tsumo" : "ron from " + seatName(std::clamp(w.from, 0, 3));
        if (r.wins.size() > 1) how.insert(0, ": ").insert(0, seatName(std::clamp(w.winner, 0, 3)));
        out.lines.push_back(how);
        if (std::string score = scoreText(w.points_text); !score.empty())
            out.lines.push_back(std::move(score));
        out.lines.push_back(paymentText(w.points_text));
        for (const std::string& y : w.yaku) {
            std::string name = yakuDisplayName(y, true);
            const size_t open = y.find('(');
            std::string value;
            if (y.find("役満") != std::string::npos)
                value = "yakuman";
            else if (open != std::string::npos)
                value = numberBefore(y.substr(open), "飜") + " han";
            name += "  ";
            name += value;
            out.yaku.push_back(std::move(name));
        }
    }
    return out;
}

std::string actionText(const std::string& described) {
    // "seat N" as the score panels name the seats.
    std::string out;
    size_t i = 0;
    while (i < described.size()) {
        if (described.compare(i, 5, "seat ") == 0 && i + 5 < described.size() &&
            described[i + 5] >= '0' && described[i + 5] <= '3') {
            out += seatName(described[i + 5] - '0');
            i += 6;
        } else {
            out += described[i++];
        }
    }
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    // The player is spoken to: "You draw", "to your pon".
    if (out.rfind("You ", 0) == 0) {
        const size_t verb_end = out.find(' ', 4);
        std::string verb =
            out.substr(4, verb_end == std::string::npos ? std::string::npos : verb_end - 4);
        if (verb.size() > 1 && verb.back() == 's') {
            verb.pop_back();
            out = "You " + verb + (verb_end == std::string::npos ? "" : out.substr(verb_end));
        }
        if (const size_t its = out.find(" its "); its != std::string::npos)
            out.replace(its, 5, " your ");
        if (const size_t also = out.find(" and discards "); also != std::string::npos)
            out.replace(also, 14, " and discard ");
    }
    return out;
}

// ---- the list --------------------------------------------------------------------------

HistoryScreen::HistoryScreen(UiNode& parent) : FullScreen(parent, "History", "Match history") {}

HistoryScreen::~HistoryScreen() = default;

void HistoryScreen::show(const std::filesystem::path& data_folder) {
    closeReplay();
    if (!reading_ || data_folder != data_folder_) {
        if (reading_) reading_->wait();
        reading_ = std::make_unique<RecordReading>(data_folder);
        data_folder_ = data_folder;
    }
    saved_.clear();
    file_count_ = 0;
    message_.clear();
    layoutChrome();
    root().setShown(true);
    readPage(0);
    buildList();
}

void HistoryScreen::readPage(size_t first) {
    page_.clear();
    reading_->start([this, first](RecordLibrary& library, std::atomic<size_t>& done,
                                  std::atomic<size_t>& total) {
        library.list();
        const size_t n = library.files().size();
        const size_t end = std::min(n, first + kPage);
        total = end > first ? end - first : 0;
        for (size_t i = first; i < end; ++i) {
            page_.push_back(library.summary(i));
            ++done;
        }
        library.saveIndex();
        listed_ = n;
    });
    message_ = reading_->progressText();
}

void HistoryScreen::update() {
    if (!reading_ || !reading_->busy()) return;
    if (!reading_->finished()) {
        const std::string progress = reading_->progressText();
        if (progress != message_) setMessage(progress, false);
        return;
    }
    takePage();
}

void HistoryScreen::takePage() {
    // Read while the screen was away: kept in the library's index, not shown.
    if (!isShown()) return;
    for (RecordSummary& s : page_) saved_.push_back(std::move(s));
    page_.clear();
    file_count_ = listed_;
    message_.clear();
    if (!replaying()) buildList();
}

void HistoryScreen::finishReading() {
    if (reading_ && reading_->busy() && reading_->wait()) takePage();
}

void HistoryScreen::showMore() {
    if (reading() || saved_.size() >= file_count_) return;
    readPage(saved_.size());
    buildList();
}

void HistoryScreen::hide() {
    closeReplay();
    root().setShown(false);
    clearBody();
    rows_.clear();
    exports_.clear();
    message_text_ = nullptr;
}

Button* HistoryScreen::rowButton(size_t index) const {
    return index < rows_.size() ? rows_[index] : nullptr;
}

Button* HistoryScreen::exportButton(size_t index) const {
    return index < exports_.size() ? exports_[index] : nullptr;
}

Button* HistoryScreen::control(const std::string& name) const {
    const auto it = controls_.find(name);
    return it != controls_.end() ? it->second : nullptr;
}

void HistoryScreen::setMessage(const std::string& text, bool warning) {
    message_ = text;
    if (!message_text_) return;
    message_text_->setText(text);
    message_text_->setColor(warning ? menu_style::kWarning : menu_style::kMutedInk);
}

void HistoryScreen::buildList() {
    clearBody();
    rows_.clear();
    exports_.clear();
    review_rows_.clear();
    UiNode& b = body();
    const float margin = px(40);
    const float w = std::min(size().x - 2 * margin, px(1500));
    const float x0 = (size().x - w) / 2;
    float y = px(20);
    message_text_ = &addText(b, "history message", message_, {x0, y}, {w, px(90)}, fontPx(30),
                             menu_style::kMutedInk, true);
    y += px(100);
    if (saved_.empty()) {
        if (reading()) {
            setBodyHeight(y);
            return;
        }
        addText(b, "history empty",
                "No saved matches yet: every match played to its end is kept here.", {x0, y},
                {w, px(120)}, fontPx(36), menu_style::kInk, true);
        setBodyHeight(y + px(140));
        return;
    }
    // REVIEW and EXPORT beside each row, or under it where the row would be too narrow
    // for its texts (a phone held upright).
    const float row_h = px(196), export_w = px(190), gap = px(16);
    const bool stacked = w - 2 * (export_w + gap) < px(620);
    const float rw = stacked ? w : w - 2 * (export_w + gap);
    const float buttons_h = stacked ? px(110) : row_h - px(50);
    const float review_w = stacked ? (w - gap) / 2 : export_w;
    for (size_t i = 0; i < saved_.size(); ++i) {
        const HistoryRow row = historyRow(saved_[i]);
        Button& r = b.add<Button>("history row " + std::to_string(i));
        place(r, {x0, y}, {rw, row_h});
        Button::Colors c;
        c.normal = menu_style::kInset;
        c.hovered = Color{1, 1, 1, 0.12f};
        c.pressed = Color{1, 1, 1, 0.2f};
        c.disabled = c.normal;
        r.setColors(c);
        r.setCornerRadius(px(18));
        r.onClick().add([this, i] { open(i); });
        addText(r, "when", row.when, {px(24), px(20)}, {rw * 0.6f, px(56)}, fontPx(40),
                menu_style::kInk)
            .setStyle(true, false);
        addText(r, "length", row.length, {px(24), px(84)}, {rw * 0.62f, px(48)}, fontPx(30),
                menu_style::kMutedInk);
        if (!row.rules.empty())
            addText(r, "rules", row.rules, {px(24), px(136)}, {rw - px(48), px(48)}, fontPx(30),
                    menu_style::kMutedInk);
        Text& place_text = addText(r, "placement", row.placement, {rw * 0.62f, px(20)},
                                   {rw * 0.38f - px(24), px(60)}, fontPx(46), menu_style::kGold);
        place_text.setAlignment(TextAlign::Right, TextVerticalAlign::Top);
        place_text.setStyle(true, false);
        Text& points = addText(r, "points", row.points, {rw * 0.62f, px(84)},
                               {rw * 0.38f - px(24), px(48)}, fontPx(32), menu_style::kInk);
        points.setAlignment(TextAlign::Right, TextVerticalAlign::Top);
        rows_.push_back(&r);

        const Vec2 review_at =
            stacked ? Vec2{x0, y + row_h + gap} : Vec2{x0 + w - 2 * export_w - gap, y + px(25)};
        const Vec2 export_at = stacked ? Vec2{x0 + review_w + gap, y + row_h + gap}
                                       : Vec2{x0 + w - export_w, y + px(25)};
        Button& rv = menu_style::button(b, "history review " + std::to_string(i), "REVIEW", unit());
        place(rv, review_at, {review_w, buttons_h});
        if (Text* cap = menu_style::captionOf(rv)) cap->setFontSize(fontPx(30));
        rv.onClick().add([this, i] { openReview(i); });
        review_rows_.push_back(&rv);

        Button& e = menu_style::button(b, "history export " + std::to_string(i), "EXPORT", unit());
        place(e, export_at, {review_w, buttons_h});
        if (Text* cap = menu_style::captionOf(e)) cap->setFontSize(fontPx(30));
        e.onClick().add([this, i] { exportRecord(i); });
        exports_.push_back(&e);
        if (stacked) y += buttons_h + gap;
        y += row_h + px(16);
    }
    if (saved_.size() < file_count_ && !reading()) {
        Button& more = menu_style::button(
            b, "history more",
            "SHOW MORE (" + std::to_string(file_count_ - saved_.size()) + " older)", unit());
        place(more, {x0, y}, {w, px(120)});
        if (Text* cap = menu_style::captionOf(more)) cap->setFontSize(fontPx(32));
        more.onClick().add([this] { showMore(); });
        y += px(136);
    }
    setBodyHeight(y + px(20));
}

void HistoryScreen::exportRecord(size_t index) {
    if (index >= saved_.size()) return;
    const RecordSummary& saved = saved_[index];
    if (download) {
        downloadRecord(saved);
        return;
    }
    const std::string path = engine::printable(saved.path.string());
    const bool copied = copy_text && copy_text(path);
    // Beside it, the match as mjai events for the review tools that read those: the record
    // read again whole, replayed on the table and written down (one that does not replay
    // has none).
    std::filesystem::path mjai_path = saved.path;
    mjai_path.replace_extension(".mjson");
    std::string events, why, mjai_line;
    if (!mjaiEvents(saved, events, why) || !engine::writeFileAtomically(mjai_path, events, &why))
        mjai_line = "mjai: not written, " + why;
    else
        mjai_line = "mjai: " + mjai_path.string();
    mjai_line = engine::printable(mjai_line);
    setMessage(path + (copied ? "  (copied to the clipboard)" : "") + "\n" + mjai_line, false);
    // The paths on standard output too, for a player at a terminal and for the tests.
    std::printf("record: %s\n%s\n", path.c_str(), mjai_line.c_str());
    std::fflush(stdout);
}

bool HistoryScreen::mjaiEvents(const RecordSummary& saved, std::string& events, std::string& why) {
    records::MatchRecord record;
    if (!saved.readable || !records::loadRecord(saved.path, record, why)) {
        why = "the record cannot be read";
        return false;
    }
    return mjai::recordToMjai(record, events, why);
}

void HistoryScreen::downloadRecord(const RecordSummary& saved) {
    // The file as it is kept, read whole (a record is never larger than the reader takes).
    std::string text, why;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(saved.path, ec);
    if (!ec && bytes <= records::kMaxRecordFileBytes) {
        std::ifstream in(saved.path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) text.clear();
    }
    const std::string name = engine::printable(saved.path.filename().string());
    if (text.empty()) {
        setMessage("The record " + name + " cannot be read", true);
        return;
    }
    if (!download(saved.path.filename().string(), text)) {
        setMessage("The download of " + name + " did not start", true);
        return;
    }
    std::string line = "Downloaded " + name, events;
    std::filesystem::path mjai_name = saved.path.filename();
    mjai_name.replace_extension(".mjson");
    if (!mjaiEvents(saved, events, why))
        line += "\n" + engine::printable("mjai: not made, " + why);
    else if (!download(mjai_name.string(), events))
        line += "\nmjai: the download did not start";
    else
        line += "\nand its mjai events, " + engine::printable(mjai_name.string());
    setMessage(line, false);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// ---- the replay ------------------------------------------------------------------------

bool HistoryScreen::open(size_t index) {
    if (index >= saved_.size()) return false;
    const RecordSummary& s = saved_[index];
    if (!s.readable) {
        setMessage("This record cannot be read: " + s.problem, true);
        return false;
    }
    if (!s.replays) {
        setMessage("This record does not replay: " + s.problem, true);
        engine::debugLog("history: ", s.path.string(), " refused: ", s.problem);
        return false;
    }
    // Read again whole: the list keeps only what its rows need.
    records::MatchRecord record;
    std::string why;
    if (!records::loadRecord(s.path, record, why)) {
        setMessage("This record cannot be read: " + engine::printable(why), true);
        return false;
    }
    const records::ReplayReport report = records::checkRecord(record);
    if (!report.consistent) {
        setMessage("This record does not replay: " + engine::printable(report.problem), true);
        engine::debugLog("history: ", s.path.string(), " refused: ", report.problem);
        return false;
    }
    auto session = std::make_unique<records::ReplaySession>(std::move(record));
    if (!session->seek(0, 0)) {
        setMessage("This record does not replay: " + engine::printable(session->problem()), true);
        return false;
    }
    session_ = std::move(session);
    open_index_ = index;
    setMessage("", false);
    buildReplay();
    refreshReplay();
    return true;
}

void HistoryScreen::closeReplay() {
    if (!session_) return;
    session_.reset();
    // A drill shows the player's hand only; the replays go back to their own choice.
    if (drill_) all_hands_ = true;
    review_.reset();
    review_at_ = -1;
    review_card_ = summary_card_ = drill_card_ = nullptr;
    strip_ = nullptr;
    drill_.reset();
    drill_index_ = -1;
    drill_answered_ = false;
    drill_verdict_.clear();
    drill_tiles_.clear();
    drill_buttons_.clear();
    drill_prompt_ = drill_counts_ = nullptr;
    if (replay_) root().remove(*replay_);
    replay_ = nullptr;
    position_text_ = action_text_ = nullptr;
    result_card_ = nullptr;
    controls_.clear();
    // The message line was the replay's: the list's own again (gone with the replay's nodes).
    message_text_ = body().find<Text>("history message");
    scrollView().setShown(true);
    showBackdrop(true);
    root().setRaycastTarget(true);
    titleText().setText("Match history");
    on_table_changed_.invoke();
}

void HistoryScreen::buildReplay() {
    if (replay_) root().remove(*replay_);
    controls_.clear();
    // The table shows through: no backdrop, and taps outside the controls reach nothing.
    scrollView().setShown(false);
    showBackdrop(false);
    root().setRaycastTarget(false);
    titleText().setText("Replay");
    replay_ = &root().add<UiNode>("replay");
    replay_->stretchToParent();
    const Vec2 sz = size();
    const float margin = px(24);

    // A wide screen keeps the table in the middle, the round and the action at its left and
    // the controls at its right; an upright one has them over and under the table.
    const float side_w = wide() ? std::min(sz.x * 0.25f, px(620)) : 0;
    const float info_w = wide() ? side_w : std::min(sz.x - 2 * margin, px(1200));
    const float info_h = wide() ? px(260) : px(150);
    Image& info = replay_->add<Image>("replay info");
    info.setTint(menu_style::kPanel);
    info.setCornerRadius(px(18));
    info.setRaycastTarget(false);
    place(info, {wide() ? margin : (sz.x - info_w) / 2, headerHeight() + margin}, {info_w, info_h});
    position_text_ = &addText(info, "replay position", "", {px(24), px(16)},
                              {info_w - px(48), wide() ? px(100) : px(56)}, fontPx(38),
                              menu_style::kGold, wide());
    action_text_ = &addText(info, "replay action", "", {px(24), wide() ? px(130) : px(80)},
                            {info_w - px(48), wide() ? px(110) : px(56)}, fontPx(36),
                            menu_style::kInk, wide());

    struct Control {
        const char* name;
        const char* caption;
        std::function<void()> act;
    };
    const std::vector<Control> controls = {
        {"previous round", "<< ROUND", [this] { previousRound(); }},
        {"step back", "< BACK", [this] { stepBack(); }},
        {"step forward", "NEXT >", [this] { stepForward(); }},
        {"next round", "ROUND >>", [this] { nextRound(); }},
        {"hands", all_hands_ ? "MY HAND" : "ALL HANDS", [this] { setAllHandsShown(!all_hands_); }},
        {"export", "EXPORT", [this] { exportRecord(open_index_); }},
    };
    const size_t per_row = wide() ? 2 : 3;
    const float gap = px(16), button_h = px(110);
    const float bar_w = wide() ? side_w : sz.x - 2 * margin;
    const float button_w =
        (bar_w - gap * static_cast<float>(per_row - 1)) / static_cast<float>(per_row);
    const size_t rows = (controls.size() + per_row - 1) / per_row;
    const float bar_h = static_cast<float>(rows) * (button_h + gap) - gap;
    const float bar_x = wide() ? sz.x - margin - bar_w : margin;
    const float top = wide() ? headerHeight() + margin : sz.y - margin - bar_h;
    for (size_t i = 0; i < controls.size(); ++i) {
        Button& btn = menu_style::button(*replay_, std::string("replay ") + controls[i].name,
                                         controls[i].caption, unit());
        const float x = bar_x + static_cast<float>(i % per_row) * (button_w + gap);
        const size_t row = i / per_row;
        const float y = top + static_cast<float>(row) * (button_h + gap);
        place(btn, {x, y}, {button_w, button_h});
        if (Text* cap = menu_style::captionOf(btn)) cap->setFontSize(fontPx(34));
        btn.onClick().add(controls[i].act);
        controls_[controls[i].name] = &btn;
    }
    // The export's line: over the controls, or under the round's panel on a wide screen.
    const Vec2 message_at = wide() ? Vec2{margin, headerHeight() + margin + info_h + px(20)}
                                   : Vec2{margin, top - px(90)};
    message_text_ = &addText(*replay_, "replay message", "", message_at,
                             {wide() ? side_w : sz.x - 2 * margin, px(wide() ? 200 : 80)},
                             fontPx(28), menu_style::kInk, true);

    // The round's result, over the table while the replay stands at the round's end.
    result_card_ = &replay_->add<Image>("replay result");
    result_card_->setTint(menu_style::kCard);
    result_card_->setCornerRadius(px(22));
    result_card_->setRaycastTarget(false);
    const float card_w =
        std::min(sz.x - 2 * margin - 2 * (side_w + (wide() ? margin : 0)), px(1000));
    const float card_top = headerHeight() + margin + (wide() ? 0 : info_h + px(20));
    const float card_bottom = wide() ? sz.y - margin : top - px(100);
    place(*result_card_, {(sz.x - card_w) / 2, card_top},
          {card_w, std::max(px(300), card_bottom - card_top)});
    result_card_->setShown(false);
}

void HistoryScreen::seek(int32_t round, int32_t action) {
    if (!session_) return;
    if (!session_->seek(round, action)) {
        // The record was checked whole when it opened: a failure here is the table's.
        setMessage("The replay stopped: " + engine::printable(session_->problem()), true);
        engine::debugLog("history: replay stopped: ", session_->problem());
    }
    refreshReplay();
}

void HistoryScreen::stepForward() {
    if (!session_) return;
    const int32_t r = session_->currentRound();
    const auto n = static_cast<int32_t>(session_->actions(r).size());
    if (session_->currentAction() < n)
        seek(r, session_->currentAction() + 1);
    else if (r + 1 < session_->roundCount())
        seek(r + 1, 0);
}

void HistoryScreen::stepBack() {
    if (!session_) return;
    const int32_t r = session_->currentRound();
    if (session_->currentAction() > 0)
        seek(r, session_->currentAction() - 1);
    else if (r > 0)
        seek(r - 1, static_cast<int32_t>(session_->actions(r - 1).size()));
}

void HistoryScreen::nextRound() {
    if (session_ && session_->currentRound() + 1 < session_->roundCount())
        seek(session_->currentRound() + 1, 0);
}

void HistoryScreen::previousRound() {
    if (!session_) return;
    // Back to this round's start first, as a player's "previous" does; from there a round.
    if (session_->currentAction() > 0)
        seek(session_->currentRound(), 0);
    else if (session_->currentRound() > 0)
        seek(session_->currentRound() - 1, 0);
}

void HistoryScreen::setAllHandsShown(bool all) {
    all_hands_ = all;
    if (Button* b = control("hands"))
        if (Text* cap = menu_style::captionOf(*b)) cap->setText(all ? "MY HAND" : "ALL HANDS");
    refreshReplay();
}

bool HistoryScreen::resultShown() const {
    return result_card_ && result_card_->shown();
}

std::string HistoryScreen::positionText() const {
    if (!session_) return {};
    const int32_t r = session_->currentRound();
    const records::RoundLog& round = session_->record().rounds[static_cast<size_t>(r)];
    const auto wind =
        static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + round.kyoku / 4);
    std::string s = roundName(wind, round.dealer());
    if (round.honba > 0) s += ", " + std::to_string(round.honba) + " honba";
    s += "   action " + std::to_string(session_->currentAction()) + " of " +
         std::to_string(session_->actions(r).size());
    return s;
}

std::string HistoryScreen::actionLine() const {
    if (!session_) return {};
    const int32_t a = session_->currentAction();
    if (a == 0) return "Hands dealt";
    const auto& actions = session_->actions(session_->currentRound());
    return a <= static_cast<int32_t>(actions.size())
               ? actionText(actions[static_cast<size_t>(a - 1)].describe())
               : std::string();
}

void HistoryScreen::layHandsOpen() {
    const TileController* table = session_ ? session_->table() : nullptr;
    if (!table) return;
    // The player's hand lies face up on its row (its close-up camera looks down at it);
    // the others stand, backs to the player, raised to stand on the felt. An open hand
    // lies as the player's does.
    const float lying_y = table->hands[0] ? table->hands[0]->object().localPosition().y : 0;
    for (size_t seat = 1; seat < 4; ++seat) {
        const PlayerHand* hand = table->hands[seat];
        if (!hand) continue;
        engine::SceneObject& o = hand->object();
        engine::Vec3 euler = o.localEulerAngles();
        engine::Vec3 at = o.localPosition();
        euler.x = all_hands_ ? 0.0f : -90.0f;
        at.y = all_hands_ ? lying_y : lying_y + 0.35f;
        o.setLocalEulerAngles(euler);
        o.setLocalPosition(at);
    }
}

void HistoryScreen::refreshReplay() {
    if (!session_ || !replay_) return;
    position_text_->setText(positionText());
    action_text_->setText(actionLine());
    const int32_t r = session_->currentRound();
    const auto n = static_cast<int32_t>(session_->actions(r).size());
    const bool at_end = session_->currentAction() >= n;
    control("step back")->setInteractable(r > 0 || session_->currentAction() > 0);
    control("previous round")->setInteractable(r > 0 || session_->currentAction() > 0);
    control("step forward")->setInteractable(!at_end || r + 1 < session_->roundCount());
    control("next round")->setInteractable(r + 1 < session_->roundCount());

    // The result card: rebuilt for the round when it stands at its end.
    while (result_card_->childCount() > 0)
        result_card_->remove(*result_card_->child(result_card_->childCount() - 1));
    result_card_->setShown(at_end);
    if (at_end) {
        const RoundResultLines res =
            roundResultLines(session_->record().rounds[static_cast<size_t>(r)]);
        const float cw = result_card_->placement().size_delta.x;
        float y = px(30);
        Text& banner = addText(*result_card_, "result banner", res.banner, {px(30), y},
                               {cw - px(60), px(70)}, fontPx(52), menu_style::kCardInk);
        banner.setStyle(true, false);
        banner.setAlignment(TextAlign::Center, TextVerticalAlign::Top);
        y += px(86);
        // The score lines left, the yaku right (under them on a narrow card).
        const bool side = cw > px(900);
        const float col_w = side ? (cw - px(90)) / 2 : cw - px(60);
        float y1 = y;
        for (const std::string& l : res.lines) {
            addText(*result_card_, "result line " + l, l, {px(30), y1}, {col_w, px(50)}, fontPx(36),
                    menu_style::kCardInk);
            y1 += px(52);
        }
        float y2 = side ? y : y1 + px(10);
        const float x2 = side ? px(60) + col_w : px(30);
        for (const std::string& l : res.yaku) {
            addText(*result_card_, "result yaku " + l, l, {x2, y2}, {col_w, px(46)}, fontPx(34),
                    menu_style::kCardInk);
            y2 += px(48);
        }
        const float pay_y = std::max(y1, y2) + px(16);
        addText(*result_card_, "result payments", res.payments, {px(30), pay_y},
                {cw - px(60), px(100)}, fontPx(34), menu_style::kCardInk, true)
            .setStyle(true, false);
        // As tall as its lines, so the table shows below it.
        result_card_->setSizeDelta({cw, pay_y + px(130)});
    }
    layHandsOpen();
    refreshReview();
    on_table_changed_.invoke();
}

}  // namespace riichi
