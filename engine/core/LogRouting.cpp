/*
 * Keeps one process-wide, locked table of listeners, each tagged with the world that was current
 * when it was added. Deliver picks the listeners that fit the world current at that moment and
 * runs them with the lock held.
 */
#include "engine/core/LogRouting.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/World.h"

namespace engine::LogRouting {

namespace {

// A null owner marks a listener that hears messages from every world.
struct Entry {
    unsigned long id;
    const World* owner;
    Log::Listener listener;
};

struct Table {
    // Recursive because a listener runs under the lock and may call Add or Remove on the same
    // thread.
    std::recursive_mutex mutex;  // the embedded server logs from its own thread
    std::vector<Entry> entries;
    unsigned long nextId = 1;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

unsigned long Add(Log::Listener listener) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    unsigned long id = t.nextId++;
    t.entries.push_back({id, World::TryCurrent(), std::move(listener)});
    return id;
}

void Remove(unsigned long id) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::erase_if(t.entries, [id](const Entry& e) { return e.id == id; });
}

// Handles may outlive this: ids are not handed out twice in practice, so their later Remove finds
// nothing.
void RemoveAllOf(const World* owner) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::erase_if(t.entries, [owner](const Entry& e) { return e.owner == owner; });
}

void Deliver(const std::string& message, const std::string& stack, LogType type) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    const World* current = World::TryCurrent();
    // Copy the matching listeners first: a listener may subscribe or unsubscribe while it runs.
    std::vector<std::pair<unsigned long, Log::Listener>> targets;
    for (const Entry& e : t.entries) {
        if (e.owner == nullptr || e.owner == current) {
            targets.emplace_back(e.id, e.listener);
        }
    }
    for (auto& [id, listener] : targets) {
        // A listener removed by an earlier one during this delivery is skipped; one added
        // meanwhile waits for the next message.
        bool stillThere = std::any_of(t.entries.begin(), t.entries.end(),
                                      [id = id](const Entry& e) { return e.id == id; });
        if (stillThere) {
            listener(message, stack, type);
        }
    }
}

}  // namespace engine::LogRouting
