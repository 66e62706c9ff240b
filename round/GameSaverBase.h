#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Record.h"
#include "round/GameCodes.h"
#include "round/IGameSaver.h"
#include "round/SavedGame.h"

namespace Tarsel {

// The steps shared by every mode's saver, on the common part of the record.
namespace SavedGameSteps {
// Fills the common fields from the running game.
void Retrieve(SavedGame& sg);
// Before the game starts: the first turn, the turn record and the online handicaps.
void Setup(SavedGame& sg);
// When the game's scene has started: turns, balls, rig, serve zone, opponents and handicaps.
void Apply(SavedGame& sg);
// Hands the resumption to the game manager and starts the game: `apply` runs at the next game
// start, before the play panel is initialised. False (logged) when there is no game manager.
bool Resume(std::shared_ptr<SavedGame> sg, std::function<void()> apply);
// The text under the slot's key; empty when the slot does not exist.
std::string ReadSlot(const std::string& name);
void WriteSlot(const std::string& name, const std::string& text);
// A course round's number of holes as its score logic counts them.
int NumHoles(const GameInfo& info);
}  // namespace SavedGameSteps

// A mode's saver. T is the mode's record; the subclasses add the mode's own fields to each step.
template <class T>
class GameSaverBase : public IGameSaver {
public:
    // The mode the record belongs to.
    virtual ScoreType Mode() const = 0;

    std::string SaveToString() override {
        T sg;
        RetrieveData(sg);
        return engine::ToJsonText(sg);
    }
    void SaveToPrefs(const std::string& name) override {
        SavedGameSteps::WriteSlot(name, SaveToString());
    }
    bool LoadFromPrefs(const std::string& name) override {
        return LoadFromString(SavedGameSteps::ReadSlot(name));
    }
    bool LoadFromString(const std::string& data) override {
        std::optional<T> parsed = ParseData(data);
        if (!parsed) {
            return false;
        }
        auto sg = std::make_shared<T>(std::move(*parsed));
        // The saver lives for this call only; the resumption keeps a saver of its own.
        std::shared_ptr<GameSaverBase<T>> applier = NewSaver();
        SetupGame(*sg);
        bool started = false;
        RetrieveExternalData(*sg, [&] {
            started = SavedGameSteps::Resume(sg, [applier, sg] { applier->ApplyData(*sg); });
        });
        return started;
    }
    std::unique_ptr<SavedGame> GetSavedGameFromPrefs(const std::string& name) override {
        return GetSavedGameFromString(SavedGameSteps::ReadSlot(name));
    }
    std::unique_ptr<SavedGame> GetSavedGameFromString(const std::string& data) override {
        std::optional<T> parsed = Read(data);
        if (!parsed) {
            return nullptr;
        }
        return std::make_unique<T>(std::move(*parsed));
    }

    virtual void RetrieveExternalData(T&, const std::function<void()>& onFinish) {
        if (onFinish) {
            onFinish();
        }
    }
    virtual void RetrieveData(T& sg) { SavedGameSteps::Retrieve(sg); }
    // The record, checked and set to restart at its hole or event; none (logged) when unfit.
    virtual std::optional<T> ParseData(const std::string& data) { return Read(data); }
    virtual void SetupGame(T& sg) { SavedGameSteps::Setup(sg); }
    virtual void ApplyData(T& sg) { SavedGameSteps::Apply(sg); }

protected:
    virtual std::shared_ptr<GameSaverBase<T>> NewSaver() const = 0;

    // Parses and checks the whole record before any of it is used.
    std::optional<T> Read(const std::string& data) const {
        T sg;
        if (auto error = engine::FromJsonText(data, sg)) {
            engine::Log::Error("Saved game not read: " + *error);
            return std::nullopt;
        }
        if (sg.gameInfo.scoreType != Mode()) {
            engine::Log::Error("Saved game refused: its game is of another mode");
            return std::nullopt;
        }
        if (auto error = sg.Check()) {
            engine::Log::Error("Saved game refused: " + *error);
            return std::nullopt;
        }
        return sg;
    }
};

}  // namespace Tarsel
