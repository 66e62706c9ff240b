#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "round/GameCodes.h"

namespace Tarsel {

struct SavedGame;

// The saved-game slots of the preference store: "SavedGame" followed by the slot's name ("Auto",
// "Online" or a mode's name), each holding the envelope's JSON. Every change of the slots is one
// commit: a crash at any point leaves the slots as they were before it or after it.
class GameSaverUtil {
public:
    static constexpr const char* kKeyPrefix = "SavedGame";
    static constexpr const char* kAuto = "Auto";
    static constexpr const char* kOnline = "Online";
    // Where an unfit saved game is set aside, followed by its slot's name: kept for whoever wants
    // to look at it, offered to no one.
    static constexpr const char* kSetAsidePrefix = "DamagedSavedGame";

    static std::string Key(const std::string& name) { return kKeyPrefix + name; }
    static bool Exists(const std::string& name);
    static void Delete(const std::string& name);
    static void DeleteAutoSaved() { Delete(kAuto); }
    static void DeleteCurrent() { Delete(GetCurrentGameName()); }
    static bool HasAutoSave() { return Exists(kAuto); }
    // The mode in the slot's envelope; None when the slot does not exist or does not parse.
    static ScoreType GetScoreType(const std::string& name);
    static std::string GetSavedGameEncoded(const std::string& name);
    // The slot's record, checked whole; none when the slot does not exist. A slot that does not
    // parse or holds an unfit record is logged, set aside and gives none.
    static std::unique_ptr<SavedGame> GetSavedGame(const std::string& name);
    // Resumes the slot's game; false (logged) when it is missing or unfit (and then set aside).
    static bool Load(const std::string& name);
    // Resumes an online slot's game as an offline one.
    static bool LoadOffline(const std::string& name);
    static void Rename(const std::string& src, const std::string& dst);
    static void SaveCurrent() { Rename(kAuto, GetCurrentGameName()); }
    static void ConvertToOffline() { Rename(kOnline, GetCurrentGameName()); }
    // The running game to "Auto", and the current name's slot deleted, in one commit. Nothing is
    // written (the previous save stays) when the running game cannot be saved.
    static void AutoSave();
    // "Online" during an online game, else the name of the game manager's mode.
    static std::string GetCurrentGameName();

    // The write steps of AutoSave, for a text already made.
    static void WriteAutoSave(const std::string& currentName, const std::string& text);
    // Deletes the slots in one commit.
    static void DeleteSlots(const std::vector<std::string>& names);
    // Writes the slot's text under the set-aside key and deletes the slot, in one commit.
    static void SetAside(const std::string& name);

    // Called after each write step of a slot change with the step's number (1 for the first;
    // the last is the commit), in the current world. For tests that end the process there.
    static void SetWriteStepHook(std::function<void(int)> hook);
};

}  // namespace Tarsel
