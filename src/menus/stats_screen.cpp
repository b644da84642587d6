#include "menus/stats_screen.hpp"
#include "table/match_score.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menus/menu_style.hpp"
#include "presentation/table_info.hpp"
#include "review/drills.hpp"
#include "table/round_presentation.hpp"

namespace riichi {

namespace {

using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::UiNode;

constexpr Color kGrid{1, 1, 1, 0.14f};
// Placements from the best: gold, silver, bronze, a muted red.
constexpr uint32_t kPlaceColors[4] = {0xe0b447, 0xb8c2cc, 0xc08457, 0xb5554c};

std::string fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

std::string percentText(double share) {
    return fixed(share * 100, 1) + "%";
}

StatsScreen::StatsScreen(UiNode& parent) : FullScreen(parent, "Statistics", "Statistics") {}

StatsScreen::~StatsScreen() = default;

void StatsScreen::show(const std::filesystem::path& data_folder) {
    // The reviews' ratings: one small file, read here.
    review::ReviewStore reviews;
    ratings_read_.clear();
    if (!data_folder.empty() && reviews.load(data_folder / review::ReviewStore::kFileName))
        ratings_read_ = reviews.recentRatings(100);
    if (!reading_ || data_folder != data_folder_) {
        if (reading_) reading_->wait();
        reading_ = std::make_unique<RecordReading>(data_folder);
        data_folder_ = data_folder;
    }
    reading_->start(
        [this](RecordLibrary& library, std::atomic<size_t>& done, std::atomic<size_t>& total) {
            library.list();
            const size_t n = library.files().size();
            total = n;
            std::vector<MatchFigures> figures;
            for (size_t i = 0; i < n; ++i) {
                const RecordSummary& s = library.summary(i);
                if (s.counts()) figures.push_back(s.figures);
                ++done;
            }
            library.saveIndex();
            read_ = statisticsOf(figures);
        });
    clearBody();
    layoutChrome();
    root().setShown(true);
    placements_ = nullptr;
    trend_ = nullptr;
    progress_ = &addText(body(), "progress", reading_->progressText(), {px(40), px(30)},
                         {size().x - px(80), px(60)}, fontPx(34), menu_style::kMutedInk);
}

void StatsScreen::update() {
    if (!reading_ || !reading_->busy()) return;
    if (reading_->finished()) {
        takeFigures();
        return;
    }
    if (progress_) progress_->setText(reading_->progressText());
}

void StatsScreen::finishReading() {
    if (reading_ && reading_->busy() && reading_->wait()) takeFigures();
}

void StatsScreen::takeFigures() {
    progress_ = nullptr;
    if (isShown()) show(read_, ratings_read_);
}

std::string StatsScreen::progressText() const {
    return progress_ ? progress_->text() : std::string();
}

void StatsScreen::hide() {
    root().setShown(false);
    clearBody();
    placements_ = nullptr;
    trend_ = nullptr;
    progress_ = nullptr;
}

std::string StatsScreen::cardValue(const std::string& caption) const {
    const UiNode* card = body().findChild("card " + caption);
    const auto* value = card ? dynamic_cast<const Text*>(card->findChild("value")) : nullptr;
    return value ? value->text() : std::string();
}

void StatsScreen::show(const PlayerStatistics& st, const std::vector<int32_t>& ratings) {
    progress_ = nullptr;
    clearBody();
    layoutChrome();
    root().setShown(true);
    const float w = size().x;
    const float margin = px(40), gap = px(20);
    // Two columns side by side on a wide screen, one under the other when upright.
    const float col_w = wide() ? (w - 3 * margin) / 2 : w - 2 * margin;
    const float left_x = margin;
    const float right_x = wide() ? 2 * margin + col_w : margin;
    const int caption_px = fontPx(32), value_px = fontPx(58), section_px = fontPx(44);
    const int chart_px = std::max(13, fontPx(30));
    UiNode& b = body();

    // ---- the figures, two cards a row
    const bool any_rounds = st.rounds > 0;
    const std::string none = "-";
    std::vector<std::pair<std::string, std::string>> cards = {
        {"Matches played", std::to_string(st.matches)},
        {"Average placement", st.matches > 0 ? fixed(st.averagePlacement(), 2) : none},
        {"Win rate", any_rounds ? percentText(st.winRate()) : none},
        {"Deal-in rate", any_rounds ? percentText(st.dealInRate()) : none},
        {"Riichi rate", any_rounds ? percentText(st.riichiRate()) : none},
        {"Call rate", any_rounds ? percentText(st.callRate()) : none},
        {"Average win", st.wins > 0
                            ? formatPoints(static_cast<int32_t>(std::lround(st.averageWinValue())))
                            : none},
        {"Most valuable hand", st.wins > 0 ? formatPoints(static_cast<int32_t>(
                                                 std::min<int64_t>(st.best_hand, INT32_MAX)))
                                           : none},
        {"Average deal-in",
         st.deal_ins > 0 ? formatPoints(static_cast<int32_t>(std::lround(st.averageDealInValue())))
                         : none},
    };
    // The score players compare Standard matches by, where there are any.
    if (st.standard_matches > 0)
        cards.emplace_back(
            "Average score (Standard)",
            returnedScoreText(static_cast<int32_t>(std::lround(st.averageReturnedTenths()))));
    float y = px(30);
    const float card_w = (col_w - gap) / 2, card_h = px(150);
    for (size_t i = 0; i < cards.size(); ++i) {
        const float x = left_x + static_cast<float>(i % 2) * (card_w + gap);
        const size_t row = i / 2;
        const float top = y + static_cast<float>(row) * (card_h + gap);
        Image& card = b.add<Image>("card " + cards[i].first);
        place(card, {x, top}, {card_w, card_h});
        card.setTint(menu_style::kInset);
        card.setCornerRadius(px(18));
        card.setRaycastTarget(false);
        addText(card, "caption", cards[i].first, {px(24), px(18)}, {card_w - px(48), px(44)},
                caption_px, menu_style::kMutedInk);
        Text& value = addText(card, "value", cards[i].second, {px(24), px(66)},
                              {card_w - px(48), px(72)}, value_px, menu_style::kGold);
        value.setStyle(true, false);
    }
    const size_t rows = (cards.size() + 1) / 2;
    y += static_cast<float>(rows) * (card_h + gap) + px(20);
    if (st.rounds > 0) {
        addText(b, "rates note", "Rates per round, over " + std::to_string(st.rounds) + " rounds",
                {left_x, y - px(10)}, {col_w, px(40)}, fontPx(28), menu_style::kMutedInk);
        y += px(50);
    }

    // ---- the yaku won most often: a row each, its bar as long as its share of the most
    const auto add_yaku = [&](float left_y) {
        addText(b, "yaku title", "Most won yaku", {left_x, left_y}, {col_w, px(64)}, section_px,
                menu_style::kInk)
            .setStyle(true, false);
        left_y += px(76);
        if (st.top_yaku.empty()) {
            addText(b, "no yaku", "No wins yet", {left_x, left_y}, {col_w, px(50)}, caption_px,
                    menu_style::kMutedInk);
            left_y += px(60);
        }
        const int64_t most = st.top_yaku.empty() ? 1 : st.top_yaku.front().second;
        for (size_t i = 0; i < st.top_yaku.size(); ++i) {
            const auto& [name, count] = st.top_yaku[i];
            const float row_h = px(58);
            Image& bar = b.add<Image>("yaku bar " + name);
            // The count stays clear of the longest bar.
            place(bar, {left_x, left_y + px(6)},
                  {std::max(px(8), (col_w - px(150)) * static_cast<float>(count) /
                                       static_cast<float>(most)),
                   row_h - px(12)});
            bar.setTint(Color::rgb(palette::kJade).withAlpha(0.55f));
            bar.setCornerRadius(px(10));
            bar.setRaycastTarget(false);
            addText(b, "yaku " + name, name, {left_x + px(16), left_y + px(8)},
                    {col_w - px(160), row_h - px(16)}, caption_px, menu_style::kInk);
            Text& n = addText(b, "yaku count " + name, std::to_string(count),
                              {left_x + col_w - px(140), left_y + px(8)}, {px(124), row_h - px(16)},
                              caption_px, menu_style::kGold);
            n.setAlignment(engine::ui::TextAlign::Right, engine::ui::TextVerticalAlign::Top);
            left_y += row_h + px(6);
        }
        return left_y + px(30);
    };

    // ---- the charts: beside the figures on a wide screen (both in view), else under them
    float right_y = wide() ? px(30) : y;
    const float chart_h =
        wide() ? std::max(px(240), (size().y - headerHeight() - px(262)) / 2) : px(440);
    addText(b, "placements title", "Placements", {right_x, right_y}, {col_w, px(64)}, section_px,
            menu_style::kInk)
        .setStyle(true, false);
    right_y += px(76);
    placements_ = &b.add<engine::ui::BarChart>("placements chart");
    place(*placements_, {right_x, right_y}, {col_w, chart_h});
    std::vector<engine::ui::BarChart::Bar> bars;
    bars.reserve(4);
    for (int32_t p = 0; p < 4; ++p)
        bars.push_back({placeName(p), static_cast<double>(st.placements[static_cast<size_t>(p)]),
                        Color::rgb(kPlaceColors[p])});
    placements_->setBars(st.matches > 0 ? bars : std::vector<engine::ui::BarChart::Bar>{});
    placements_->setEmptyText("No finished matches yet");
    placements_->setValueStep(st.matches > 0 && st.matches < 5 ? 1 : 0);
    right_y += chart_h + px(40);

    addText(
        b, "trend title",
        st.placement_trend.size() == 1
            ? std::string("Average placement, last match")
            : "Average placement, last " + std::to_string(st.placement_trend.size()) + " matches",
        {right_x, right_y}, {col_w, px(64)}, section_px, menu_style::kInk)
        .setStyle(true, false);
    right_y += px(76);
    trend_ = &b.add<engine::ui::LineChart>("trend chart");
    place(*trend_, {right_x, right_y}, {col_w, chart_h});
    trend_->setValueRange(1, 4);
    trend_->setValueStep(1);
    trend_->setInverted(true);
    trend_->setValueFormat(
        [](double v) { return std::string(placeName(static_cast<int32_t>(std::lround(v)) - 1)); });
    trend_->setEmptyText("No finished matches yet");
    trend_->setSeries({{"", Color::rgb(0x5aa9e6), st.placement_trend}});
    std::vector<std::string> labels;
    for (size_t i = 0; i < st.placement_trend.size(); ++i) labels.push_back(std::to_string(i + 1));
    trend_->setXLabels(std::move(labels));
    right_y += chart_h + px(40);

    // The reviews' ratings, 0 to 100, a point per reviewed match.
    addText(b, "rating title",
            ratings.empty() ? std::string("Review rating")
                            : "Review rating, last " + std::to_string(ratings.size()) +
                                  (ratings.size() == 1 ? " match" : " matches"),
            {right_x, right_y}, {col_w, px(64)}, section_px, menu_style::kInk)
        .setStyle(true, false);
    right_y += px(76);
    ratings_ = &b.add<engine::ui::LineChart>("rating chart");
    place(*ratings_, {right_x, right_y}, {col_w, chart_h});
    ratings_->setValueRange(0, 100);
    ratings_->setValueStep(25);
    ratings_->setEmptyText("No reviewed matches yet: REVIEW in MATCH HISTORY");
    std::vector<double> rating_values(ratings.begin(), ratings.end());
    ratings_->setSeries({{"", Color::rgb(0xe6a25a), rating_values}});
    std::vector<std::string> rating_labels;
    for (size_t i = 0; i < ratings.size(); ++i) rating_labels.push_back(std::to_string(i + 1));
    ratings_->setXLabels(std::move(rating_labels));
    right_y += chart_h + px(40);

    const float left_y = add_yaku(wide() ? y : right_y);
    for (engine::ui::Chart* c :
         {static_cast<engine::ui::Chart*>(placements_), static_cast<engine::ui::Chart*>(trend_),
          static_cast<engine::ui::Chart*>(ratings_)}) {
        c->setFontSize(chart_px);
        c->setInkColor(menu_style::kInk);
        c->setGridColor(kGrid);
    }
    trend_->setLineWidth(std::max(2.0f, px(4)));
    ratings_->setLineWidth(std::max(2.0f, px(4)));
    setBodyHeight(std::max(left_y, right_y));
}

}  // namespace riichi
