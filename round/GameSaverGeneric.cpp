/*
 * Wraps a mode's saved text in an envelope that names the score type, and passes the real work to
 * that mode's saver. Saving picks the saver by the running game, reading by the envelope, so a
 * slot can be read whatever mode is running.
 */
#include "round/GameSaverGeneric.h"

#include "engine/core/Log.h"
#include "engine/net/Record.h"
#include "round/GameSaverBase.h"
#include "round/GameSaverFactory.h"
#include "round/GolfManager.h"
#include "round/SavedGame.h"

namespace Tarsel {

namespace {

std::unique_ptr<IGameSaver> SaverOf(ScoreType type) {
    // The one place where a type without a saver is logged; the callers only test for null.
    std::unique_ptr<IGameSaver> saver = GameSaverFactory::CreateGameSaver(type);
    if (!saver) {
        engine::Log::Error("No saved games of score type " +
                           std::to_string(static_cast<int>(type)));
    }
    return saver;
}

}  // namespace

std::string GameSaverGeneric::SaveToString() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return {};
    }
    std::unique_ptr<IGameSaver> saver = SaverOf(gm->scoreType);
    if (!saver) {
        return {};
    }
    SavedGameGeneric envelope;
    envelope.scoreType = gm->scoreType;
    // The inner record is JSON text held as a string, so loading parses twice: the envelope here,
    // the record in the mode's saver.
    envelope.savedGame = saver->SaveToString();
    return engine::ToJsonText(envelope);
}

void GameSaverGeneric::SaveToPrefs(const std::string& name) {
    std::string text = SaveToString();
    // An empty text means that nothing could be saved, and the slot keeps what it held.
    if (!text.empty()) {
        SavedGameSteps::WriteSlot(name, text);
    }
}

bool GameSaverGeneric::LoadFromPrefs(const std::string& name) {
    return LoadFromString(SavedGameSteps::ReadSlot(name));
}

bool GameSaverGeneric::LoadFromString(const std::string& data) {
    std::optional<SavedGameGeneric> envelope = ReadEnvelope(data);
    if (!envelope) {
        return false;
    }
    std::unique_ptr<IGameSaver> saver = SaverOf(envelope->scoreType);
    // False covers a type without a saver as well as a record that the mode's saver refuses.
    return saver && saver->LoadFromString(envelope->savedGame);
}

std::unique_ptr<SavedGame> GameSaverGeneric::GetSavedGameFromPrefs(const std::string& name) {
    return GetSavedGameFromString(SavedGameSteps::ReadSlot(name));
}

std::unique_ptr<SavedGame> GameSaverGeneric::GetSavedGameFromString(const std::string& data) {
    std::optional<SavedGameGeneric> envelope = ReadEnvelope(data);
    if (!envelope) {
        return nullptr;
    }
    std::unique_ptr<IGameSaver> saver = SaverOf(envelope->scoreType);
    // Only reads the record; unlike LoadFromString it starts no game.
    return saver ? saver->GetSavedGameFromString(envelope->savedGame) : nullptr;
}

std::optional<SavedGameGeneric> GameSaverGeneric::ReadEnvelope(const std::string& data) {
    SavedGameGeneric envelope;
    // Tests the envelope alone. The mode and content of the inner record are checked later by the
    // mode's saver.
    if (auto error = engine::FromJsonText(data, envelope)) {
        engine::Log::Error("Saved game not read: " + *error);
        return std::nullopt;
    }
    return envelope;
}

}  // namespace Tarsel
