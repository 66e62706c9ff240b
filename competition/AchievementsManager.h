/*
 * Records flow in from storage through Load, which files handlers under a mode and a trigger.
 * ProcessEvent evaluates the handlers of one such pair, raises the progress of the records whose
 * condition holds and passes them to Achieve, which saves them. The reply reaches OnSaved, which
 * takes over the stored state and decides whether the step was an earning. The database has to be
 * set before InitializePlayerAchievements, and the logic namespace before the records load,
 * because handler class names are built from it.
 */
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "competition/AchievementInfo.h"
#include "competition/IAchievementHandler.h"
#include "competition/IAchievementsDB.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Tarsel {

// The achievements engine, independent of the game: it keeps the player's records, builds a
// handler for every achievement that can still be earned and evaluates the handlers registered
// for a mode and a trigger when that event happens. Storage is reached only through
// IAchievementsDB; replies may arrive after the engine is gone and then do nothing.
template <engine::NamedEnum ModeT, engine::NamedEnum TriggerT>
class AchievementsManager {
public:
    using Handlers = std::vector<std::pair<int, std::shared_ptr<IAchievementHandler>>>;

    AchievementsManager() = default;
    // A copy keeps the records and handlers; the replies of the original's requests stay its own.
    AchievementsManager(const AchievementsManager& other)
        : OnInitialized(other.OnInitialized),
          OnAchieved(other.OnAchieved),
          logicNamespace_(other.logicNamespace_),
          userid_(other.userid_),
          achievementsDB_(other.achievementsDB_),
          achievements_(other.achievements_),
          order_(other.order_),
          events_(other.events_),
          saveSerials_(other.saveSerials_) {}
    // Requests in flight hold this object's address and serials from its own counters, which an
    // assignment would overwrite while their replies are pending.
    AchievementsManager& operator=(const AchievementsManager&) = delete;

    // Raised at the end of every Load, even for an empty list; a failed retrieval does not raise
    // it.
    std::function<void()> OnInitialized;
    // Raised from the save's reply, not from ProcessEvent, so an earning is announced once storage
    // has confirmed it.
    std::function<void(const AchievementInfo&)> OnAchieved;

    void SetDatabaseInterface(std::shared_ptr<IAchievementsDB> db) {
        achievementsDB_ = std::move(db);
    }
    void SetLogicNamespace(std::string name) { logicNamespace_ = std::move(name); }
    const std::string& userid() const { return userid_; }

    // The user id changes even when no database is set. A repeated call merges the new list into
    // the records already held: Load overwrites by id and removes nothing.
    void InitializePlayerAchievements(const std::string& userid) {
        userid_ = userid;
        if (!achievementsDB_) {
            engine::Log::Error("There was an error retrieving achievements");
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        achievementsDB_->GetAllForPlayer(
            userid, [this, alive](const Response& response, const AchievementInfoList& list) {
                // Has to come before any use of `this`, which dangles once the engine is
                // destroyed.
                if (alive.expired()) {
                    return;
                }
                if (!response.IsOk()) {
                    engine::Log::Error("There was an error retrieving achievements");
                    return;
                }
                Load(list);
            });
    }

    // Works in three passes: evaluate and count, save, then drop finished handlers. A database
    // that replies at once runs OnSaved and OnAchieved inside the second pass, when the loop over
    // the handlers is already over.
    void ProcessEvent(ModeT mode, TriggerT trigger, const std::any& data) {
        auto byMode = events_.find(mode);
        if (byMode == events_.end()) {
            return;
        }
        auto byTrigger = byMode->second.find(trigger);
        if (byTrigger == byMode->second.end()) {
            return;
        }
        Handlers& handlers = byTrigger->second;
        std::vector<int> toSave;
        std::vector<int> toRemove;
        for (auto& [id, handler] : handlers) {
            auto record = achievements_.find(id);
            if (record == achievements_.end() || !handler->CheckCondition(record->second, data)) {
                continue;
            }
            AchievementInfo& info = record->second;
            ++info.progress;
            toSave.push_back(id);
            // With a total of 3, the step from 2 to 3 drops the handler and the step from 1 to 2
            // keeps it. A permanent achievement keeps its handler, since it can be earned again.
            if (info.progress == info.total && !info.IsPermanent()) {
                toRemove.push_back(id);
            }
        }
        // The ids were found in achievements_ above and no method erases records, so at() finds
        // each one.
        for (int id : toSave) {
            Achieve(achievements_.at(id));
        }
        // Erasing inside the loop above would invalidate its iterators. Only this mode and
        // trigger's list is touched.
        std::erase_if(handlers, [&](const auto& entry) {
            return std::find(toRemove.begin(), toRemove.end(), entry.first) != toRemove.end();
        });
    }

    // Called for each step of progress, not only for the completing one; OnSaved tells the two
    // apart from the reply.
    void Achieve(const AchievementInfo& achievement) {
        engine::Log::Info("got achievement: " + achievement.name);
        if (!achievementsDB_) {
            return;
        }
        // Copied because the reply may run after the caller's reference has ended.
        const int id = achievement.id;
        // Only the reply of the latest save of a record may set its progress: an earlier reply
        // arriving late would undo the increments made since.
        const int serial = ++saveSerials_[id];
        std::weak_ptr<bool> alive = alive_;
        achievementsDB_->SaveAchievement(
            userid_, achievement,
            [this, alive, id, serial](const Response& response, const AchievementStatus& status) {
                if (alive.expired()) {
                    return;
                }
                OnSaved(id, serial, response, status);
            });
    }

    // The pointer leads into the map, whose entries are not erased, so it lasts as long as the
    // engine; the record behind it changes with later events and replies.
    const AchievementInfo* GetAchievement(int id) const {
        auto found = achievements_.find(id);
        return found == achievements_.end() ? nullptr : &found->second;
    }

    // Offset 0 together with numRows equal to the number of rows marks the list as complete, so a
    // table can page through it without asking again.
    AchievementInfoList GetLocalPlayerAchievements() const {
        AchievementInfoList list;
        list.cachedOffset = 0;
        list.numRows = static_cast<std::int32_t>(achievements_.size());
        for (int id : order_) {
            list.rows.push_back(achievements_.at(id));
        }
        return list;
    }

    // Latest achieved first; the ones not achieved after every date.
    AchievementInfoList GetSortedLocalPlayerAchievements() const {
        AchievementInfoList list = GetLocalPlayerAchievements();
        // The stable sort keeps records with equal dates, and those without one, in the order they
        // were first loaded.
        std::stable_sort(list.rows.begin(), list.rows.end(),
                         [](const AchievementInfo& a, const AchievementInfo& b) {
                             // Two empty dates give false both ways and so count as equal, which
                             // the strict ordering required by the sort depends on.
                             if (a.achieved.empty() || b.achieved.empty()) {
                                 return !a.achieved.empty() && b.achieved.empty();
                             }
                             // Dates are compared as text, so the order is right only for a format
                             // whose text order follows time.
                             return a.achieved > b.achieved;
                         });
        return list;
    }

    // Looks only at the record with the latest date; an older unread one behind a read one does
    // not count.
    bool HasUnreadAchievements() const {
        // Without this check front() would be called on an empty vector.
        if (achievements_.empty()) {
            return false;
        }
        const AchievementInfoList sorted = GetSortedLocalPlayerAchievements();
        const AchievementInfo& latest = sorted.rows.front();
        return latest.IsAchieved() && !latest.readed;
    }

    // The local flags change at once and do not wait for storage, whose reply is not followed.
    void MarkAllAsReaded() {
        for (auto& [id, info] : achievements_) {
            info.readed = true;
        }
        if (achievementsDB_) {
            achievementsDB_->MarkAllAsReaded(userid_, nullptr);
        }
    }

    // The list goes straight to the caller and is not merged into the records. Without a database,
    // or on a failed reply, onLoaded is not called.
    void LoadActivity(std::function<void(const AchievementInfoList&)> onLoaded) {
        if (!achievementsDB_) {
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        achievementsDB_->GetActivity(
            [alive, onLoaded](const Response& response, const AchievementInfoList& list) {
                if (alive.expired()) {
                    return;
                }
                if (!response.IsOk()) {
                    engine::Log::Error("There was an error retrieving achievements");
                    return;
                }
                if (onLoaded) {
                    onLoaded(list);
                }
            });
    }

    // The handlers still to be evaluated for a mode and a trigger; none when nothing is
    // registered there.
    const Handlers* HandlersFor(ModeT mode, TriggerT trigger) const {
        auto byMode = events_.find(mode);
        if (byMode == events_.end()) {
            return nullptr;
        }
        auto byTrigger = byMode->second.find(trigger);
        return byTrigger == byMode->second.end() ? nullptr : &byTrigger->second;
    }

private:
    void Load(const AchievementInfoList& list) {
        for (const AchievementInfo& row : list.rows) {
            // Tested before the assignment below, which would create the entry. A reloaded id
            // keeps its first place in order_.
            if (achievements_.find(row.id) == achievements_.end()) {
                order_.push_back(row.id);
            }
            achievements_[row.id] = row;
            AchievementInfo& info = achievements_[row.id];
            // A record without a mode or a trigger, or with names the enums do not know, stays
            // listed but gets no handler.
            if (info.mode.empty() || info.trigger.empty()) {
                continue;
            }
            const std::optional<ModeT> mode = engine::EnumParse<ModeT>(info.mode, false);
            const std::optional<TriggerT> trigger =
                engine::EnumParse<TriggerT>(info.trigger, false);
            if (!mode || !trigger) {
                continue;
            }
            // Creates the list even if no handler follows, so HandlersFor then returns an empty
            // list instead of null.
            Handlers& handlers = events_[*mode][*trigger];
            if (info.IsAchieved() && !info.IsPermanent()) {
                continue;
            }
            // A namespace "Golf" and a handler "Birdie" ask the registry for
            // "Golf.AchievementBirdie".
            std::shared_ptr<IAchievementHandler> handler =
                engine::ClassRegistry::TryCreate<IAchievementHandler>(
                    logicNamespace_ + ".Achievement" + info.handler);
            if (!handler) {
                continue;
            }
            handler->Initialize(info);
            // Set after Initialize, so the record holds 1 whatever the loaded row brought; records
            // without a handler keep their loaded value.
            info.prizeMultiplier = 1.0f;
            // Replacing in place keeps one handler per id in the list; a second one would count
            // the same event twice after a reload.
            auto same = std::find_if(handlers.begin(), handlers.end(),
                                     [&](const auto& entry) { return entry.first == info.id; });
            if (same != handlers.end()) {
                same->second = std::move(handler);
            } else {
                handlers.emplace_back(info.id, std::move(handler));
            }
        }
        if (OnInitialized) {
            OnInitialized();
        }
    }

    void OnSaved(int id, int serial, const Response& response, const AchievementStatus& status) {
        auto found = achievements_.find(id);
        if (found == achievements_.end()) {
            return;
        }
        AchievementInfo& info = found->second;
        // On failure the record keeps the progress ProcessEvent gave it; nothing is rolled back.
        if (!response.IsOk()) {
            engine::Log::Error("There was an error saving the achievement " + std::to_string(id) +
                               ": " + response.message);
            return;
        }
        // An earning is a save that brings a new achievement date, or a permanent achievement
        // whose progress starts again; a date the record already had is no new earning.
        const bool newDate = !status.achieved.empty() && status.achieved != info.achieved;
        // For a permanent achievement with a total of 5, a save of progress 5 answered with 0
        // means it was earned and starts again. Both tests must precede the update, which
        // overwrites the old date.
        const bool restarted = info.IsPermanent() && status.progress == 0;
        // With saves 1 and 2 under way, reply 1 finds the counter at 2 and leaves the record
        // alone, while reply 2 is applied. An outdated reply can still announce an earning below.
        if (serial == saveSerials_[id]) {
            info.achieved = status.achieved;
            info.progress = status.progress;
            info.customData = status.customData;
        }
        if ((newDate || restarted) && OnAchieved) {
            OnAchieved(info);
        }
    }

    std::string logicNamespace_;
    std::string userid_;
    std::shared_ptr<IAchievementsDB> achievementsDB_;
    std::map<int, AchievementInfo> achievements_;
    // Ids in the order they were first loaded.
    std::vector<int> order_;
    std::map<ModeT, std::map<TriggerT, Handlers>> events_;
    // The last save number given out per achievement id; a missing entry starts at 0, so the first
    // save gets 1.
    std::map<int, int> saveSerials_;
    // A lifetime token: requests hold weak references and the engine the only strong one. The copy
    // constructor leaves it out, so a copy gets its own from this initializer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tarsel
