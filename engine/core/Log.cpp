/*
 * Funnels every logging call into Log::Write, which echoes to standard error if the settings allow
 * and then hands the message to LogRouting. The echo settings are shared by the whole process and
 * do not limit what listeners receive. A LogSubscription owns one listener id and removes that
 * listener when reset, overwritten or destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/LogRouting.h"

namespace engine {

namespace {

struct Echo {
    bool on = true;
    LogType leastSevere = LogType::Log;
};

// Built on first use, so logging also works during the static initialisation of other sources.
Echo& EchoSettings() {
    static Echo echo;
    return echo;
}

// LogType's declaration order is not its severity. Error, Assert and Exception tie at 2, so an
// echo level of Exception still lets Error through, while Warning drops only Log.
int Severity(LogType type) {
    switch (type) {
        case LogType::Exception:
        case LogType::Error:
        case LogType::Assert:
            return 2;
        case LogType::Warning:
            return 1;
        case LogType::Log:
            return 0;
    }
    return 0;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Exception(std::string_view message) {
    Write(LogType::Exception, message);
}

void Log::CaughtException(std::string_view context) {
    std::string text(context);
    try {
        // Rethrows the exception being handled to learn its type; with none in flight this ends
        // the process through std::terminate.
        throw;
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": unknown exception";
    }
    Exception(text);
}

void Log::Write(LogType type, std::string_view message) {
    // A string_view need not end in a null character, which the %s below relies on.
    std::string text(message);
    const Echo& echo = EchoSettings();
    if (echo.on && Severity(type) >= Severity(echo.leastSevere)) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    LogRouting::Deliver(text, std::string(), type);
}

LogSubscription Log::Subscribe(Listener listener) {
    return LogSubscription(LogRouting::Add(std::move(listener)));
}

void Log::SetEchoLevel(LogType leastSevere) {
    EchoSettings().leastSevere = leastSevere;
}
void Log::SetEcho(bool on) {
    EchoSettings().on = on;
}

// The source is left with id 0, so only one handle ever removes the listener.
LogSubscription::LogSubscription(LogSubscription&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far is removed first, as its id would otherwise be lost.
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

LogSubscription::~LogSubscription() {
    Reset();
}

void LogSubscription::Reset() {
    // Ids start at 1, so 0 means no subscription and a second Reset does nothing.
    if (id_ != 0) {
        LogRouting::Remove(id_);
        id_ = 0;
    }
}

}  // namespace engine
