#include "round/ScoreLogicZELK.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "account/PlayerManager.h"
#include "competition/RankingData.h"
#include "core/UnitSystem.h"
#include "round/GameLogicZELK.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

int CutAndClamp(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // A distance of 0.3 m is a hair under it in binary; the formula's whole numbers must stay
    // whole.
    constexpr float kWhole = 1.0e-4f;
    const float cut = std::trunc(std::clamp(value, -1.0e6f, 1.0e6f) + kWhole);
    return std::clamp(static_cast<int>(cut), 0, ScoreLogicZELK::kMaxPoints);
}

GameLogicZELK* Logic() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->GetGameLogic<GameLogicZELK>() : nullptr;
}

}  // namespace

bool ScoreLogicZELK::PuttingFromPitch() const {
    const GameLogicZELK* logic = Logic();
    return logic != nullptr && logic->puttingFromPitch;
}

void ScoreLogicZELK::Initialize() {
    ScoreLogicBase::Initialize();
    reattempting = false;
    scoreData.assign(static_cast<std::size_t>(numPlayers > 0 ? numPlayers : 0), ScoreDataZELK{});
    InitializeNextEvent();
}

void ScoreLogicZELK::InitializeNextEvent() {
    for (ScoreDataZELK& record : scoreData) {
        record.shotNum = 0;
        record.attemptNum = 0;
        record.holes = 0;
    }
    reattempting = false;
}

void ScoreLogicZELK::OnPlaceBall() {
    if (ScoreDataZELK* record = GetCurrentPlayerScore()) {
        record->attemptNum = 1;
    }
    reattempting = false;
}

void ScoreLogicZELK::OnWaitBall() {
    OnPlaceBall();
}

void ScoreLogicZELK::OnClubHit() {
    ScoreDataZELK* record = GetCurrentPlayerScore();
    if (record == nullptr) {
        return;
    }
    if (reattempting) {
        ++record->attemptNum;
    } else {
        ++record->shotNum;
    }
}

void ScoreLogicZELK::OnNextAttempt() {
    if (reattempting) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    ScoreDataZELK* record = GetCurrentPlayerScore();
    const bool counted =
        gm != nullptr && (gm->IsCompetition() || gm->IsTournament() || gm->IsIndividual());
    if (record != nullptr) {
        if (counted) {
            if (!PuttingFromPitch()) {
                record->shotNum = 1;
            }
            record->attemptNum = 0;
        } else {
            record->attemptNum = 1;
        }
    }
    reattempting = true;
}

bool ScoreLogicZELK::IsLastEvent() {
    const GameLogicZELK* logic = Logic();
    return logic != nullptr && logic->GetNextEvent() < 0;
}

bool ScoreLogicZELK::IsFinished() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsPractice() || scoreData.empty()) {
        return false;
    }
    return IsLastEvent() && IsFinishedEvent();
}

bool ScoreLogicZELK::IsFirstShot(int player) {
    return GetShotNum(player) == 0 && GetAttemptNum() == 0;
}

int ScoreLogicZELK::Points(ClubType club, float d, float l, bool outOfGreen, bool edition2019) {
    switch (club) {
        case ClubType::Wood:
            return CutAndClamp(d - 170.0f);
        case ClubType::Iron:
            return CutAndClamp(20.0f - l + d / 5.0f);
        case ClubType::Pitch:
            return outOfGreen ? 0 : CutAndClamp(45.0f - 3.0f * d);
        case ClubType::Putt:
            return CutAndClamp(edition2019 ? 45.0f - 100.0f * d : 45.0f - 100.0f * d / 3.0f);
        default:
            return 0;
    }
}

ShotInfo ScoreLogicZELK::EvaluateShot() {
    ShotInfo info = ScoreLogicBase::EvaluateShot();
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return info;
    }
    const BallState& ball = *gm->ball;
    const ClubType club = gm->clubType;
    if (club == ClubType::Pitch || club == ClubType::Putt) {
        info.distance = ball.GetDistanceHole(true);
        info.outOfGreen = !ball.IsAtGreen();
        info.hole = ball.IsAtHole(false);
        info.distanceLine = 0.0f;
    } else {
        info.distance = std::nearbyint(ball.GetDistanceOrigin(true));
        info.outOfGreen = false;
        info.distanceLine = club == ClubType::Iron ? ball.GetDistanceLine() : 0.0f;
    }
    const bool us = UnitSystem::IsUS();
    float d = us ? UnitSystem::ToSystemDistanceUnits(info.distance) : info.distance;
    float l = us ? UnitSystem::ToSystemDistanceUnits(info.distanceLine) : info.distanceLine;
    if (!info.outOfBounds) {
        const GolfLoader* loader = GolfLoader::instance();
        const bool edition2019 = loader != nullptr && loader->version == GameVersion::ZELK2019;
        info.points = Points(club, d, l, info.outOfGreen, edition2019);
        if (!gm->IsPractice() && !info.achievement) {
            switch (club) {
                case ClubType::Wood:
                    info.achievement = d >= 200.0f;
                    break;
                case ClubType::Iron:
                    info.achievement = d >= 100.0f && l <= 5.0f;
                    break;
                case ClubType::Pitch:
                    info.achievement = d <= 3.0f && !info.outOfGreen;
                    break;
                case ClubType::Putt:
                    info.achievement = info.hole;
                    break;
                default:
                    break;
            }
        }
    }
    if (us) {
        d = UnitSystem::FromSystemDistanceUnits(d);
        l = UnitSystem::FromSystemDistanceUnits(l);
        info.distance = d;
        info.distanceLine = l;
    }
    EvaluatePrize(info);
    return info;
}

void ScoreLogicZELK::EvaluatePrize(ShotInfo& info) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (info.achievement) {
        info.prizes.emplace_back(PrizeType::Achievement, kAchievementPrize);
    }
    if (info.hole && gm->clubType == ClubType::Pitch) {
        info.prizes.emplace_back(PrizeType::Attempt1, kHoledPitchPrize);
    }
    if (info.hole && gm->clubType == ClubType::Putt && gm->IsPractice()) {
        const bool afterPitch = PuttingFromPitch();
        switch (GetAttemptNum()) {
            case 1:
                info.prizes.push_back(afterPitch ? PrizeInfo(PrizeType::AttemptN, 0)
                                                 : PrizeInfo(PrizeType::Attempt1, 250));
                break;
            case 2:
                info.prizes.push_back(afterPitch ? PrizeInfo(PrizeType::Attempt1, 200)
                                                 : PrizeInfo(PrizeType::Attempt2, 150));
                break;
            case 3:
                info.prizes.push_back(afterPitch ? PrizeInfo(PrizeType::Attempt2, 50)
                                                 : PrizeInfo(PrizeType::Attempt3, 25));
                break;
            default:
                info.prizes.emplace_back(PrizeType::AttemptN, 0);
                break;
        }
    }
}

const ShotInfo& ScoreLogicZELK::GetBestShot(const ShotInfo& a, const ShotInfo& b, ClubType club) {
    if (a.points != b.points) {
        return a.points > b.points ? a : b;
    }
    if (club == ClubType::Pitch || club == ClubType::Putt) {
        return a.distance < b.distance ? a : b;
    }
    if (club == ClubType::Wood || club == ClubType::Iron) {
        return a.distance > b.distance ? a : b;
    }
    return b;
}

void ScoreLogicZELK::UpdateScore() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const ClubType club = gm->clubType;
    currentShot = EvaluateShot();
    ScoreDataZELK* record = GetCurrentPlayerScore();
    const int c = static_cast<int>(club);
    if (record == nullptr || c < 0 || c >= kEvents) {
        return;
    }
    if (currentShot.hole) {
        ++record->holes;
    }
    ShotInfo& best = record->bestShots[static_cast<std::size_t>(c)];
    if (currentShot.points >= best.points) {
        best = currentShot;
    }
    ShotInfo& current = record->currentShots[static_cast<std::size_t>(c)];
    current = ShotInfo(GetBestShot(currentShot, current, club));
    if (gm->turnManager && gm->turnManager->IsLocalPlayerTurn() && !currentShot.prizes.empty()) {
        if (PlayerManager* players = PlayerManager::instance()) {
            for (const PrizeInfo& prize : currentShot.prizes) {
                players->GetPlayerData().Ruvazo += prize.quantity;
            }
            players->SaveData(nullptr);
        }
    }
}

int ScoreLogicZELK::GetAttemptNum(int player) {
    const ScoreDataZELK* record = GetPlayerScore(player);
    return record != nullptr ? record->attemptNum : 0;
}

int ScoreLogicZELK::GetHoles() {
    const ScoreDataZELK* record = GetCurrentPlayerScore();
    return record != nullptr ? record->holes : 0;
}

int ScoreLogicZELK::GetZelks(int playerId) {
    const ScoreDataZELK* record = GetPlayerScore(playerId);
    if (record == nullptr) {
        return 0;
    }
    int zelks = 0;
    for (const ShotInfo& shot : record->bestShots) {
        zelks += shot.achievement ? kZelkPoints : 0;
    }
    return zelks == kEvents * kZelkPoints ? kAllZelksPoints : zelks;
}

int ScoreLogicZELK::SumWithZelks(int playerId, bool current) {
    const ScoreDataZELK* record = GetPlayerScore(playerId);
    if (record == nullptr) {
        return 0;
    }
    int total = GetZelks(playerId);
    for (const ShotInfo& shot : current ? record->currentShots : record->bestShots) {
        total += shot.points;
    }
    return total;
}

int ScoreLogicZELK::GetTotal(int playerId) {
    return SumWithZelks(playerId, false);
}

int ScoreLogicZELK::GetCurrentTotal(int playerId) {
    return SumWithZelks(playerId, true);
}

RankingData ScoreLogicZELK::GetCurrentGameRankingData(int playerId) {
    RankingData data;
    if (const ScoreDataZELK* record = GetPlayerScore(playerId)) {
        for (int i = 0; i < kEvents; ++i) {
            const ShotInfo& best = record->bestShots[static_cast<std::size_t>(i)];
            data.achievements[static_cast<std::size_t>(i)] = best.achievement ? 1 : 0;
            data.points[static_cast<std::size_t>(i)] = best.points;
        }
    }
    data.zelk = GetZelks(playerId);
    data.total = GetTotal(playerId);
    return data;
}

}  // namespace Tarsel
