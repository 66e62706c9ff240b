#pragma once

#include <memory>
#include <string>

namespace Tarsel {

struct SavedGame;

// Writes the running game to a text and resumes a game from one. Reads never throw: a text that
// does not parse or holds an unfit record is logged and gives nothing.
class IGameSaver {
public:
    virtual ~IGameSaver() = default;
    virtual std::string SaveToString() = 0;
    virtual void SaveToPrefs(const std::string& name) = 0;
    // False, with an error line, when nothing was resumed.
    virtual bool LoadFromPrefs(const std::string& name) = 0;
    virtual bool LoadFromString(const std::string& data) = 0;
    // The record, or none (logged) when it does not parse or is unfit.
    virtual std::unique_ptr<SavedGame> GetSavedGameFromPrefs(const std::string& name) = 0;
    virtual std::unique_ptr<SavedGame> GetSavedGameFromString(const std::string& data) = 0;
};

}  // namespace Tarsel
