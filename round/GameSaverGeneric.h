#pragma once

#include <memory>
#include <optional>
#include <string>

#include "round/IGameSaver.h"
#include "round/SavedGameGeneric.h"

namespace Tarsel {

// The saver of the envelope: it writes the running game with its mode's saver and reads a slot
// with the saver that its envelope names.
class GameSaverGeneric : public IGameSaver {
public:
    // Empty (logged) when the running game's mode is never saved.
    std::string SaveToString() override;
    void SaveToPrefs(const std::string& name) override;
    bool LoadFromPrefs(const std::string& name) override;
    bool LoadFromString(const std::string& data) override;
    std::unique_ptr<SavedGame> GetSavedGameFromPrefs(const std::string& name) override;
    std::unique_ptr<SavedGame> GetSavedGameFromString(const std::string& data) override;

    // The envelope of a slot's text; none (logged) when it does not parse.
    static std::optional<SavedGameGeneric> ReadEnvelope(const std::string& data);
};

}  // namespace Tarsel
