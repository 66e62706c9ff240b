/*
 * Sets up the putting green and carries its generated terrain between players. Option values go
 * partly into gameInfo and partly into the terrain object, which may be absent. CreateConfig
 * generates a green, and SerializePlayConfig appends its origin and hole cells to the base
 * play-config array. On the receiving side CheckGreen examines that array whole, and only then
 * does DeserializePlayConfig write options and terrain. These three methods have to agree on one
 * array layout.
 */
#include "displays/GameConfigPG.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "course/ProceduralTerrain.h"
#include "displays/GameConfigMG.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "platform/UIControlBase.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

void SetSilently(UIControlBase* option, const std::string& value) {
    if (option != nullptr) {
        option->SetValue(value, false);
    }
}

}  // namespace

// Any text but the two exact ones gives "2"; UpdateConfig later stores the option's number as the
// terrain's preset.
std::string GameConfigPG::OrographyFromMatch(const std::string& orography) {
    if (orography == "easy") {
        return "0";
    }
    if (orography == "medium") {
        return "1";
    }
    return "2";
}

ProceduralTerrain* GameConfigPG::GetTerrain() const {
    return terrain.get();
}

void GameConfigPG::OpenIndividual() {
    GameConfigBase::OpenIndividual();
    SetSilently(Option(scoringId), "1");
    EnableMatchScoring(false);
}

void GameConfigPG::OpenVSBots(int bots) {
    GameConfigBase::OpenVSBots(bots);
    EnableMatchScoring(true);
}

void GameConfigPG::OpenOnline(int numPlayers, bool joining) {
    const MatchInfo& match = currentMatchInfo;
    EnableMatchScoring(true);
    if (!match.orography.empty()) {
        SetSilently(Option(orographyId), OrographyFromMatch(match.orography));
    }
    if (!match.scoring.empty()) {
        SetSilently(Option(scoringId), GameConfigMG::ScoringFromMatch(match.scoring));
    }
    if (!match.greenSpeed.empty()) {
        engine::Log::Info("Configuring green speed: " + match.greenSpeed);
        SetSilently(Option(greenSpeedId), match.greenSpeed);
    }
    if (!match.holes.empty()) {
        engine::Log::Info("Configuring holes: " + match.holes);
        SetSilently(Option(numHolesId), match.holes);
    }
    SetMenuMusic(ScoreType::None);
    GameConfigBase::OpenOnline(numPlayers, joining);
}

void GameConfigPG::UpdateConfig() {
    GameConfigBase::UpdateConfig();
    gameInfo->scene = "ForestPG";
    gameInfo->scoreType = ScoreType::PuttingGreen;
    gameInfo->numHoles = GetInt(numHolesId);
    gameInfo->scoringVariant = GetInt(scoringId);
    // The orography and green speed options reach only the terrain, not the game record, so
    // without a terrain they have no effect here.
    if (terrain) {
        terrain->preset = GetInt(orographyId);
        terrain->greenSpeed = GetInt(greenSpeedId);
        terrain->maxHoles = gameInfo->numHoles;
    }
}

void GameConfigPG::PlayConfig() {
    GameConfigBase::PlayConfig();
    engine::Log::Warning("PlayConfig: " + std::to_string(terrain ? terrain->maxHoles : 0));
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(gameInfo);
    }
}

void GameConfigPG::CreateConfig() {
    if (!terrain) {
        return;
    }
    // The count is set before generating so that the generator runs with the current option; the
    // random flags are cleared only once the green exists.
    terrain->maxHoles = GetInt(numHolesId);
    terrain->CreateRandomConfig();
    terrain->randomOrigin = false;
    terrain->randomHoles = false;
}

// The layout is the base entries, two integers for the origin, then one entry per hole asked for,
// either a pair of floats or null. With 6 options and 2 hidden entries, 9 holes make 8 + 2 + 9 =
// 19 entries. Without a terrain just the base entries are returned, which CheckGreen turns down.
engine::NetValue::Array GameConfigPG::SerializePlayConfig() {
    engine::NetValue::Array data = GameConfigBase::SerializePlayConfig();
    const int holes = GetInt(numHolesId);
    if (!terrain) {
        return data;
    }
    data.emplace_back(static_cast<std::int32_t>(std::trunc(terrain->origin.x)));
    data.emplace_back(static_cast<std::int32_t>(std::trunc(terrain->origin.y)));
    for (int i = 0; i < holes; ++i) {
        if (i < static_cast<int>(terrain->holesPositions.size())) {
            const TerrainCell& cell = terrain->holesPositions[static_cast<std::size_t>(i)];
            data.emplace_back(
                engine::NetValue::Array{static_cast<float>(cell.x), static_cast<float>(cell.y)});
        } else {
            data.emplace_back();  // the green placed fewer holes than asked for
        }
    }
    return data;
}

// The tests run in an order that makes each later access valid: the size is known before the hole
// text is indexed, and the count is bounded before it enters the size sum. The result is the
// reason for a refusal, or empty on success, and *holes is written only on success.
std::string GameConfigPG::CheckGreen(const engine::NetValue::Array& data, int* holes) const {
    const std::size_t n = options.size();
    if (n <= numHolesId || !terrain) {
        return "this menu has no green";
    }
    const std::size_t base = n + static_cast<std::size_t>(GetHiddenDataLength());
    if (data.size() < base + 2) {
        return std::to_string(data.size()) + " entries leave no green";
    }
    const std::string* holesText = data[numHolesId].TryGet<std::string>();
    const auto k = holesText != nullptr ? engine::ParseInt(*holesText, engine::Culture::Invariant())
                                        : engine::ParseResult<int>::Failure("no text");
    if (!k || *k < 0 || *k > kMaxHoles) {
        return "the hole count is out of range";
    }
    if (std::string error = CheckPlayConfig(
            engine::NetValue::Array(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(base)),
            base);
        !error.empty()) {
        return error;
    }
    if (data.size() != base + 2 + static_cast<std::size_t>(*k)) {
        return std::to_string(data.size()) + " entries for " + std::to_string(*k) + " holes";
    }
    for (std::size_t i = base; i < base + 2; ++i) {
        const std::int32_t* v = data[i].TryGet<std::int32_t>();
        if (v == nullptr || *v < 0 || static_cast<float>(*v) > ProceduralTerrain::kMaxOrigin) {
            return "the green's origin is out of range";
        }
    }
    bool ended = false;
    for (std::size_t i = base + 2; i < data.size(); ++i) {
        if (data[i].IsNull()) {
            ended = true;  // the host's green placed fewer holes: the rest stay empty
            continue;
        }
        const engine::NetValue::Array* cell = data[i].TryArray();
        // Nulls may stand only at the end: the sequence cell, null, cell is refused at hole entry
        // 2.
        if (ended || cell == nullptr || cell->size() != 2) {
            return "hole entry " + std::to_string(i - base - 2) + " is no cell";
        }
        const float* x = (*cell)[0].TryGet<float>();
        const float* y = (*cell)[1].TryGet<float>();
        // NaN would slip through the range comparisons, since each is false for it, so finiteness
        // is tested as well. The ranges apply to the truncated values, which is how
        // DeserializePlayConfig stores them: on a green 20 wide, 19.9 counts as 19 and passes,
        // while 20.0 is refused.
        if (x == nullptr || y == nullptr || !std::isfinite(*x) || !std::isfinite(*y) ||
            std::trunc(*x) < 0.0f || std::trunc(*y) < 0.0f ||
            std::trunc(*x) >= static_cast<float>(terrain->size.x) ||
            std::trunc(*y) >= static_cast<float>(terrain->size.y)) {
            return "hole entry " + std::to_string(i - base - 2) + " is outside the green";
        }
    }
    *holes = *k;
    return {};
}

bool GameConfigPG::DeserializePlayConfig(const engine::NetValue::Array& data) {
    int holes = 0;
    // Nothing is written until the whole array has passed. CheckGreen also proves the terrain
    // present and the entry types right, which the plain dereferences below rely on.
    if (const std::string error = CheckGreen(data, &holes); !error.empty()) {
        RefusePayload("play configuration", error);
        return false;
    }
    const std::size_t base = options.size() + static_cast<std::size_t>(GetHiddenDataLength());
    ApplyPlayConfig(data);
    terrain->randomOrigin = false;
    terrain->randomHoles = false;
    terrain->origin = engine::Vector2(static_cast<float>(*data[base].TryGet<std::int32_t>()),
                                      static_cast<float>(*data[base + 1].TryGet<std::int32_t>()));
    // This is the number asked for, which can exceed the cells collected below, as null entries
    // are skipped.
    terrain->maxHoles = holes;
    std::vector<TerrainCell> cells;
    for (std::size_t i = base + 2; i < data.size(); ++i) {
        if (const engine::NetValue::Array* cell = data[i].TryArray()) {
            cells.push_back({static_cast<std::int32_t>(std::trunc(*(*cell)[0].TryGet<float>())),
                             static_cast<std::int32_t>(std::trunc(*(*cell)[1].TryGet<float>()))});
        }
    }
    terrain->holesPositions = std::move(cells);
    return true;
}

void GameConfigPG::OnOrographyUpdated() {
    SetValue(orographyId, GetString(orographyId), true, false, false);
}

void GameConfigPG::OnGreenSpeedUpdated() {
    SetValue(greenSpeedId, GetString(greenSpeedId), true, false, false);
}

void GameConfigPG::OnHolesUpdated() {
    SetValue(numHolesId, GetString(numHolesId), true, false, false);
}

// Writes to the terrain directly and leaves the options alone, so a later UpdateConfig replaces
// these values with the options' own. The level is compared in lower case: "Hard" gives 2, and an
// unknown word keeps the current preset.
void GameConfigPG::SetTournamentConfig(int maxHoles, int greenSpeed,
                                       const std::string& greenLevel) {
    engine::Log::Warning("Terrain holes: " + std::to_string(maxHoles));
    if (!terrain) {
        return;
    }
    terrain->maxHoles = maxHoles;
    terrain->greenSpeed = greenSpeed;
    std::string level = greenLevel;
    for (char& c : level) {
        // tolower is undefined for negative values other than EOF, so a possibly signed char is
        // converted first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (level == "easy") {
        terrain->preset = 0;
    } else if (level == "medium") {
        terrain->preset = 1;
    } else if (level == "hard") {
        terrain->preset = 2;
    }
}

}  // namespace Tarsel
