#include "StateJson.h"

namespace kvarnis::cli {

std::string bytesAsLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

namespace {

template <typename CellValue> Json gridJson(BoardSize size, CellValue&& cellValue) {
    Json grid = Json::array();
    for (int r = 0; r < size.rows; ++r) {
        Json row = Json::array();
        for (int c = 0; c < size.cols; ++c) {
            row.push_back(cellValue(Cell{c, r}));
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

Json weightsJson(const WeightGrid& weights) {
    return gridJson(weights.size(), [&](Cell cell) -> Json {
        if (weights.isEmpty(cell)) {
            return nullptr;
        }
        return weights.value(cell);
    });
}

} // namespace

Json stateJson(const Game& game, const std::vector<int>& sounds) {
    Json out;
    out["board"] = gridJson(
        game.size(), [&](Cell cell) -> Json { return bytesAsLatin1(game.StringGrid1.text(cell)); });
    out["defence"] = weightsJson(game.StringGrid2);
    out["attack"] = weightsJson(game.Prov1);
    out["bizy"] = gridJson(game.bizy.size(),
                           [&](Cell cell) -> Json { return game.bizy.isMarked(cell) ? "." : ""; });
    out["flags"] = {
        {"firststep", game.firststep}, {"line3a", game.line3a}, {"line4a", game.line4a},
        {"line3b", game.line3b},       {"line4b", game.line4b}, {"line5a", game.line5a},
        {"clos", game.clos},
    };
    out["labels"] = {
        {"Label5", game.Label5},
        {"Label6", game.Label6},
        {"Label7", game.Label7},
        {"Label8", game.Label8},
    };
    out["scores"] = {{"LabCom", game.LabCom}, {"labPl", game.labPl}, {"LabMat", game.LabMat}};
    out["lists"] = {
        {"Memo1x", game.Memo1x},
        {"Memo2x", game.Memo2x},
        {"Memo1y", game.Memo1y},
        {"Memo2y", game.Memo2y},
    };
    out["sounds"] = sounds;
    return out;
}

} // namespace kvarnis::cli
