#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/realtime/EnetTransport.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeClient.h"

namespace {

using engine::NetValue;

// golf-rt-server as its own process on a free port of the loopback address.
class ServerProcess {
public:
    ServerProcess() {
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        const std::filesystem::path program =
            self.parent_path().parent_path() / "tools" / "golf-rt-server";
        int out[2];
        if (!std::filesystem::exists(program) || pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(program.c_str(), program.c_str(), "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // The first line names the port it listens on.
        FILE* text = fdopen(out[0], "r");
        char line[256] = {};
        if (text != nullptr && std::fgets(line, sizeof line, text) != nullptr) {
            const std::string s(line);
            const std::size_t colon = s.rfind(':');
            if (s.rfind("golf-rt-server listening on ", 0) == 0 && colon != std::string::npos) {
                port_ = static_cast<std::uint16_t>(std::stoi(s.substr(colon + 1)));
            }
        }
        output_ = text;
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            exitStatus_ = status;
        }
        if (output_ != nullptr) {
            std::fclose(output_);
        }
    }
    std::uint16_t port() const { return port_; }

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    FILE* output_ = nullptr;
    int exitStatus_ = 0;
};

struct Device : engine::RealtimeCallbacks {
    Device(std::uint16_t port, const std::string& nick) {
        client.nickName = nick;
        client.authUserId = nick + "-id";
        client.SetTransportFactory([this, port] {
            auto made = std::make_unique<engine::EnetTransport>("127.0.0.1", port);
            link = made.get();
            return made;
        });
        client.AddCallbackTarget(*this);
    }
    ~Device() override { client.RemoveCallbackTarget(*this); }
    void OnEvent(std::uint8_t code, const NetValue& payload, int sender) override {
        events.push_back({code, payload, sender});
    }
    engine::EnetTransport* link = nullptr;
    struct Event {
        std::uint8_t code;
        NetValue payload;
        int sender;
    };
    engine::RealtimeClient client;
    std::vector<Event> events;
};

// Services the devices until `done`, each turn waiting briefly for the service's packets.
bool Until(const std::function<bool()>& done, const std::vector<Device*>& devices) {
    for (int i = 0; i < 2000; ++i) {
        for (Device* d : devices) {
            if (d->link != nullptr) {
                d->link->Pump(1);
            }
            d->client.Service();
        }
        if (done()) {
            return true;
        }
    }
    return false;
}

TEST(RealtimeServerProcess, TwoDevicesMeetThroughTheServiceProcessAndPlayInTurn) {
    ServerProcess server;
    ASSERT_NE(server.port(), 0) << "golf-rt-server did not start";
    Device a(server.port(), "A");
    Device b(server.port(), "B");
    ASSERT_TRUE(a.client.Connect());
    ASSERT_TRUE(b.client.Connect());
    ASSERT_TRUE(
        Until([&] { return a.client.IsConnectedAndReady() && b.client.IsConnectedAndReady(); },
              {&a, &b}));
    ASSERT_TRUE(a.client.CreateRoom("CODE-Room", engine::RealtimeRoomOptions{}));
    ASSERT_TRUE(Until([&] { return a.client.InRoom(); }, {&a, &b}));
    ASSERT_TRUE(b.client.JoinRoom("CODE-Room"));
    ASSERT_TRUE(
        Until([&] { return a.client.PlayerList().size() == 2 && b.client.InRoom(); }, {&a, &b}));
    EXPECT_TRUE(a.client.IsMasterClient());
    EXPECT_FALSE(b.client.IsMasterClient());

    // Each plays his stroke in turn and tells the other where the ball stopped.
    std::vector<Device*> turns{&a, &b, &a, &b};
    for (std::size_t stroke = 0; stroke < turns.size(); ++stroke) {
        Device& player = *turns[stroke];
        Device& other = &player == &a ? b : a;
        const std::size_t heard = other.events.size();
        player.client.RaiseEvent(
            30, NetValue(NetValue::Array{NetValue(static_cast<std::int32_t>(stroke)),
                                         NetValue(static_cast<float>(stroke) * 10.0f)}));
        ASSERT_TRUE(Until([&] { return other.events.size() > heard; }, {&a, &b})) << stroke;
        EXPECT_EQ(other.events.back().sender, player.client.LocalActorNumber()) << stroke;
    }
    EXPECT_EQ(a.events.size(), 2u);
    EXPECT_EQ(b.events.size(), 2u);
}

}  // namespace
