#include "tiles/meld_data.hpp"

#include <utility>

#include "engine/log.hpp"

namespace riichi {

void MeldData::sortMeldData() {
    if (meld_type != MeldType::straight) return;
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j)
            if (group[j].val < group[i].val) std::swap(group[i], group[j]);
}

void MeldData::turnPonIntoKan(const MahjongTileData& tile) {
    group.push_back(tile);
    meld_type = MeldType::quad;
    open = true;
}

bool MeldData::isGreen() const {
    for (const auto& t : group)
        if (!t.isGreen()) return false;
    return true;
}

bool MeldData::terminalInMeld() const {
    for (const auto& t : group)
        if (t.isNumberTerminal()) return true;
    return false;
}

bool MeldData::terminalOnlyMeld() const {
    for (const auto& t : group)
        if (!t.isNumberTerminal()) return false;
    return true;
}

std::string MeldData::getString() const {
    std::string s;
    switch (meld_type) {
        case MeldType::pair:
            s = "PAIR: ";
            break;
        case MeldType::triple:
            s = "TRIP: ";
            break;
        case MeldType::straight:
            s = "RUN: ";
            break;
        default:
            s = "NO TYPE:";
            break;
    }
    for (const auto& t : group) {
        s += ' ';
        s += t.getShortName();
    }
    return s;
}

void MeldData::printMeld() const {
    if (engine::logEnabled()) engine::debugLog(getString());
}

const char* waitTypeName(WaitTile::WaitType w) {
    switch (w) {
        case WaitTile::WaitType::open:
            return "open";
        case WaitTile::WaitType::edge:
            return "edge";
        case WaitTile::WaitType::twopair:
            return "twopair";
        case WaitTile::WaitType::middle:
            return "middle";
        case WaitTile::WaitType::pair:
            return "pair";
        case WaitTile::WaitType::thirteen:
            return "thirteen";
        case WaitTile::WaitType::koku_single:
            return "koku_single";
        default:
            return "notsure";
    }
}

const char* meldTypeName(MeldType m) {
    switch (m) {
        case MeldType::straight:
            return "straight";
        case MeldType::pair:
            return "pair";
        case MeldType::triple:
            return "triple";
        case MeldType::quad:
            return "quad";
        default:
            return "none";
    }
}

}  // namespace riichi
