#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Records what is logged while it lives (in the world current at its creation, or everything).
class LogCapture {
public:
    struct Entry {
        std::string message;
        engine::LogType type;
    };

    LogCapture();

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> messages() const;
    std::vector<std::string> errors() const;       // errors and exceptions
    bool Contains(const std::string& text) const;  // any message containing text
    bool ContainsExactly(const std::string& message) const;
    int Count(const std::string& message) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    engine::LogSubscription subscription_;
};

}  // namespace testing_support
