#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RealtimeHub;

// One client's link to the room service: whole messages in order on the reliable channel.
class RealtimeTransport {
public:
    virtual ~RealtimeTransport() = default;
    virtual void Send(std::vector<std::uint8_t> bytes, bool reliable) = 0;
    // The next message that arrived, if any.
    virtual bool Poll(std::vector<std::uint8_t>& out) = 0;
    virtual bool IsOpen() const = 0;
    // Cuts the link without a goodbye (a lost connection).
    virtual void Close() = 0;
};

// A link to a room service of the same process: the worlds of one process play together
// through it, stepped in turn.
class LoopbackTransport : public RealtimeTransport {
public:
    explicit LoopbackTransport(RealtimeHub& hub);
    ~LoopbackTransport() override;

    void Send(std::vector<std::uint8_t> bytes, bool reliable) override;
    bool Poll(std::vector<std::uint8_t>& out) override;
    bool IsOpen() const override;
    void Close() override;

    int connection() const { return connection_; }
    std::uint64_t bytesSent = 0;
    std::uint64_t messagesSent = 0;

private:
    RealtimeHub& hub_;
    std::weak_ptr<const int> hubAlive_;
    int connection_;
    bool closed_ = false;
};

}  // namespace engine
