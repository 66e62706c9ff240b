/*
 * Keeps saved games as text in the preference store of the current world, one key for each slot.
 * Reads go through Exists, so an empty name or an absent slot gives an empty result. Writes go
 * through a SlotChange, which groups them in one batch and commits when it goes out of scope.
 * Loading first checks the whole record and moves an unfit one out of the slots before anything is
 * resumed.
 */
#include "round/GameSaverUtil.h"

#include <optional>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/Json.h"
#include "round/GameSaverGeneric.h"
#include "round/GolfManager.h"
#include "round/SavedGame.h"
#include "round/SavedGameGeneric.h"

namespace Tarsel {

namespace {

engine::WorldLocal<std::function<void(int)>> writeStepHook;

engine::Prefs& Store() {
    return engine::World::Current().prefs();
}

// One change of the slots: its writes are committed together when it ends.
class SlotChange {
public:
    // The batch is opened on prefs_, so prefs_ must stay declared ahead of batch_: members are
    // initialised in the order of their declaration.
    SlotChange() : prefs_(Store()), batch_(std::make_unique<engine::Prefs::Batch>(prefs_)) {}
    ~SlotChange() { Commit(); }
    SlotChange(const SlotChange&) = delete;
    SlotChange& operator=(const SlotChange&) = delete;

    void Set(const std::string& key, const std::string& text) {
        prefs_.SetString(key, text);
        Step();
    }
    void Remove(const std::string& key) {
        prefs_.DeleteKey(key);
        Step();
    }
    void Commit() {
        if (batch_) {
            // Ending the batch is the commit. It comes before the step is counted, so the hook
            // sees the final step with the writes already committed, and the empty pointer keeps a
            // second Commit from counting again.
            batch_.reset();
            Step();
        }
    }

private:
    void Step() {
        // A Rename counts Set as 1, Remove as 2 and the commit as 3.
        ++step_;
        if (const auto& hook = writeStepHook.Get()) {
            hook(step_);
        }
    }

    engine::Prefs& prefs_;
    std::unique_ptr<engine::Prefs::Batch> batch_;
    int step_ = 0;
};

}  // namespace

bool GameSaverUtil::Exists(const std::string& name) {
    return !name.empty() && Store().HasKey(Key(name));
}

void GameSaverUtil::Delete(const std::string& name) {
    if (Exists(name)) {
        SlotChange change;
        change.Remove(Key(name));
    }
}

ScoreType GameSaverUtil::GetScoreType(const std::string& name) {
    if (!Exists(name)) {
        return ScoreType::None;
    }
    // Only the envelope is read, so a mode can be reported for a slot whose inner record would
    // fail the full check.
    std::optional<SavedGameGeneric> envelope =
        GameSaverGeneric::ReadEnvelope(GetSavedGameEncoded(name));
    return envelope ? envelope->scoreType : ScoreType::None;
}

std::string GameSaverUtil::GetSavedGameEncoded(const std::string& name) {
    return Exists(name) ? Store().GetString(Key(name)) : std::string();
}

std::unique_ptr<SavedGame> GameSaverUtil::GetSavedGame(const std::string& name) {
    if (!Exists(name)) {
        return nullptr;
    }
    std::unique_ptr<SavedGame> sg = GameSaverGeneric().GetSavedGameFromPrefs(name);
    if (!sg) {
        // Once set aside the slot no longer exists, so the next call returns at the first test.
        SetAside(name);
    }
    return sg;
}

bool GameSaverUtil::Load(const std::string& name) {
    // The record made here serves only as the check and is dropped; LoadFromPrefs reads the slot
    // itself.
    if (!GetSavedGame(name)) {
        engine::Log::Error("No saved game \"" + name + "\" to resume");
        return false;
    }
    return GameSaverGeneric().LoadFromPrefs(name);
}

bool GameSaverUtil::LoadOffline(const std::string& name) {
    std::unique_ptr<SavedGame> sg = GetSavedGame(name);
    if (!sg) {
        engine::Log::Error("No saved game \"" + name + "\" to resume");
        return false;
    }
    // The mode's record is edited as JSON, so that every field of the mode stays as it was.
    std::optional<SavedGameGeneric> envelope =
        GameSaverGeneric::ReadEnvelope(GetSavedGameEncoded(name));
    // A missing envelope is parsed as empty text, and the next test turns it away together with a
    // record that is not a JSON object.
    engine::ParsedJson record = engine::ParseJson(envelope ? envelope->savedGame : "");
    if (!envelope || !record.ok() || !record.value.is_object()) {
        return false;
    }
    record.value["playOffline"] = true;
    // The new envelope takes its mode from the checked record. The edited text goes straight to
    // the loader, and the stored slot is not rewritten here.
    SavedGameGeneric offline;
    offline.scoreType = sg->gameInfo.scoreType;
    offline.savedGame = engine::DumpJson(record.value);
    return GameSaverGeneric().LoadFromString(engine::ToJsonText(offline));
}

void GameSaverUtil::Rename(const std::string& src, const std::string& dst) {
    // Equal names must stop here: the Set and Remove below would share one key and delete the only
    // copy. An existing dst slot is overwritten.
    if (!Exists(src) || dst.empty() || src == dst) {
        return;
    }
    SlotChange change;
    change.Set(Key(dst), Store().GetString(Key(src)));
    change.Remove(Key(src));
}

void GameSaverUtil::AutoSave() {
    std::string text = GameSaverGeneric().SaveToString();
    if (text.empty()) {
        engine::Log::Error("The running game cannot be saved; the previous save stays");
        return;
    }
    WriteAutoSave(GetCurrentGameName(), text);
}

void GameSaverUtil::WriteAutoSave(const std::string& currentName, const std::string& text) {
    SlotChange change;
    // A named slot gives the steps remove, set, commit (1 to 3); an empty name or "Auto" gives
    // set, commit (1 and 2).
    if (!currentName.empty() && currentName != kAuto) {
        change.Remove(Key(currentName));
    }
    change.Set(Key(kAuto), text);
}

void GameSaverUtil::DeleteSlots(const std::vector<std::string>& names) {
    SlotChange change;
    for (const std::string& name : names) {
        if (Exists(name)) {
            change.Remove(Key(name));
        }
    }
}

void GameSaverUtil::SetAside(const std::string& name) {
    if (!Exists(name)) {
        return;
    }
    engine::Log::Error("Saved game \"" + name + "\" is unfit: it is kept as \"" + kSetAsidePrefix +
                       name + "\" and offered to no one");
    SlotChange change;
    // This key does not start with kKeyPrefix, so no slot name can reach it through Key. An
    // earlier set-aside copy of the same slot is replaced.
    change.Set(kSetAsidePrefix + name, Store().GetString(Key(name)));
    change.Remove(Key(name));
}

std::string GameSaverUtil::GetCurrentGameName() {
    GolfManager* gm = GolfManager::instance();
    // The empty name makes callers harmless without a manager: Rename refuses it as a target and
    // Exists is false for it.
    if (gm == nullptr) {
        return {};
    }
    if (gm->IsOnline()) {
        return kOnline;
    }
    return engine::EnumName(gm->scoreType);
}

void GameSaverUtil::SetWriteStepHook(std::function<void(int)> hook) {
    writeStepHook.Get() = std::move(hook);
}

}  // namespace Tarsel
