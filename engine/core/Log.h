#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Message types as a subscriber sees them.
enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

class LogSubscription;

// The engine's log. Messages go to every subscriber of the current world (or to the process-wide
// subscribers when no world is current) and, by default, to standard error.
class Log {
public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    // Inside a catch block: logs the exception being handled as "<context>: <what>".
    static void CaughtException(std::string_view context);
    static void Write(LogType type, std::string_view message);

    // The listener stays subscribed while the returned handle lives.
    [[nodiscard]] static LogSubscription Subscribe(Listener listener);

    // Standard-error echo: off for messages below the given type (Error is the most severe).
    // Default: everything is echoed.
    static void SetEchoLevel(LogType leastSevere);
    static void SetEcho(bool on);
};

class LogSubscription {
public:
    LogSubscription() = default;
    LogSubscription(LogSubscription&& other) noexcept;
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription();

    void Reset();
    bool Active() const { return id_ != 0; }

private:
    friend class Log;
    explicit LogSubscription(unsigned long id) : id_(id) {}
    unsigned long id_ = 0;
};

}  // namespace engine
