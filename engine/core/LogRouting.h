#pragma once

#include <string>

#include "engine/core/Log.h"

namespace engine {

class World;

// Keeps the log's listeners. A listener added while a world is current hears only what is logged
// while that world is current; one added with no current world hears everything.
namespace LogRouting {
unsigned long Add(Log::Listener listener);
void Remove(unsigned long id);
void RemoveAllOf(const World* owner);
void Deliver(const std::string& message, const std::string& stack, LogType type);
}  // namespace LogRouting

}  // namespace engine
