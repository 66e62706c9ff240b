/*
 * Subscribes to the engine log on construction and appends what arrives, message and type, to one
 * list that the query methods scan afterwards without touching the log again.
 */
#include "kits/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
    // The callback works through this object's address, so the recorder has to stay in place while
    // it is subscribed. The middle argument is not kept.
    subscription_ = engine::Log::Subscribe(
        [this](const std::string& message, const std::string&, engine::LogType type) {
            entries_.push_back({message, type});
        });
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        out.push_back(e.message);
    }
    return out;
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception ||
            e.type == engine::LogType::Assert) {
            out.push_back(e.message);
        }
    }
    return out;
}

bool LogCapture::Contains(const std::string& text) const {
    // Case-sensitive substring search: an empty text matches any entry, yet gives false while
    // nothing is recorded.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::ContainsExactly(const std::string& message) const {
    return Count(message) > 0;
}

int LogCapture::Count(const std::string& message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.message == message; }));
}

}  // namespace testing_support
