#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/realtime/EnetTransport.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeClient.h"

namespace {

using engine::NetValue;

// A program of the build as a child process: its standard output goes to a pipe whose first
// line is read (a server names its address there), or, with `outFile`, output and errors go
// through a pipe into that file, line by line, where the test can wait for a line.
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& relative, const std::vector<std::string>& args,
                 const std::optional<std::filesystem::path>& outFile = std::nullopt) {
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        const std::filesystem::path program = self.parent_path().parent_path() / relative;
        int out[2];
        if (!std::filesystem::exists(program) || pipe(out) != 0) {
            return;
        }
        std::vector<std::string> line{program.string()};
        line.insert(line.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : line) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            if (outFile) {
                dup2(out[1], STDERR_FILENO);
            }
            close(out[0]);
            close(out[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* text = fdopen(out[0], "r");
        if (outFile) {
            // The copy runs beside the test so that the child never blocks on a full pipe.
            copier_ = std::thread([this, text, file = *outFile] { Copy(text, file); });
            return;
        }
        char first[512] = {};
        if (text != nullptr && std::fgets(first, sizeof first, text) != nullptr) {
            firstLine_ = first;
        }
        output_ = text;
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            Wait();
        }
        if (copier_.joinable()) {
            copier_.join();
        }
        if (output_ != nullptr) {
            std::fclose(output_);
        }
    }
    const std::string& firstLine() const { return firstLine_; }
    bool started() const { return pid_ > 0; }
    // Waits for the program to end; its exit code (-1 when it did not end by itself).
    int Wait() {
        if (pid_ <= 0) {
            return exit_;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_;
    }
    // Waits until the program has written a line holding `text` (false when it ended first or
    // the time ran out).
    bool WaitForLine(const std::string& text, std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        return lineWritten_.wait_for(lock, limit, [&] {
            return ended_ || lines_.find(text) != std::string::npos;
        }) && lines_.find(text) != std::string::npos;
    }

private:
    void Copy(FILE* text, const std::filesystem::path& file) {
        std::ofstream log(file);
        char buffer[4096];
        while (text != nullptr && std::fgets(buffer, sizeof buffer, text) != nullptr) {
            log << buffer << std::flush;
            const std::lock_guard lock(mutex_);
            lines_ += buffer;
            lineWritten_.notify_all();
        }
        if (text != nullptr) {
            std::fclose(text);
        }
        const std::lock_guard lock(mutex_);
        ended_ = true;
        lineWritten_.notify_all();
    }

    pid_t pid_ = -1;
    int exit_ = -1;
    std::string firstLine_;
    FILE* output_ = nullptr;
    std::thread copier_;
    std::mutex mutex_;
    std::condition_variable lineWritten_;
    std::string lines_;
    bool ended_ = false;
};

// golf-rt-server as its own process on a free port of the loopback address.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> extra = {})
        : process_("tools/golf-rt-server", WithPort(std::move(extra))) {
        // The first line names the port it listens on.
        const std::string& s = process_.firstLine();
        const std::size_t colon = s.rfind(':');
        if (s.rfind("golf-rt-server listening on ", 0) == 0 && colon != std::string::npos) {
            port_ = static_cast<std::uint16_t>(std::stoi(s.substr(colon + 1)));
        }
    }
    std::uint16_t port() const { return port_; }

private:
    static std::vector<std::string> WithPort(std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", "0"});
        return args;
    }
    ChildProcess process_;
    std::uint16_t port_ = 0;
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

// The stand-in web services as their own process, keeping their data in `folder`.
class ServicesProcess {
public:
    static constexpr const char* kProving = "two-process-{0}";
    explicit ServicesProcess(const std::filesystem::path& folder)
        : process_("server/golf-server",
                   {"--port", "0", "--data-dir", folder.string(), "--proving-text", kProving}) {
        const std::string& s = process_.firstLine();
        const std::string prefix = "golf-server: serving ";
        if (s.rfind(prefix, 0) == 0) {
            url_ = s.substr(prefix.size());
            while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) {
                url_.pop_back();
            }
        }
    }
    const std::string& url() const { return url_; }

private:
    ChildProcess process_;
    std::string url_;
};

// The lines of a log file that begin with `prefix`.
std::vector<std::string> LinesOf(const std::filesystem::path& file, const std::string& prefix) {
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos) {
            found.push_back(line.substr(at));
        }
    }
    return found;
}

// Two headless games, each its own process with its own player and scripted headset, meet in
// one room of golf-rt-server and play one online driving-range game against each other, a shot
// each in turn, their accounts kept by one process of the stand-in services. Both end with the
// same score records of both seats.
// The first player is in the room before the second asks for it, so that the seats (and the
// timelines' turns) are the same in every run.
TEST(RealtimeServerProcess, TwoHeadlessGamesPlayOneOnlineGameInTurn) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("golf-two-process-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ServerProcess rooms;
    ASSERT_NE(rooms.port(), 0) << "golf-rt-server did not start";
    ServicesProcess services(folder / "services");
    ASSERT_FALSE(services.url().empty()) << "golf-server did not start";
    std::ofstream(folder / "game.json")
        << R"({"scene": "ForestDR", "scoreType": 2, "gameMode": 4, "numPlayers": 2,
               "maxShots": 1, "windSpeed": 0})";
    // The swing waits for the player's own turn and a ball at rest; the second player sets his
    // ball once his turn has come.
    std::ofstream(folder / "first.json") << R"([
  {"at": 12, "press": "SecondaryIndexTrigger"},
  {"at": 12.2, "release": "SecondaryIndexTrigger"},
  {"swing": {"mph": 100, "attack": -2, "path": 0, "face": 0}}
])";
    std::ofstream(folder / "second.json") << R"([
  {"at": 60, "press": "SecondaryIndexTrigger"},
  {"at": 60.2, "release": "SecondaryIndexTrigger"},
  {"swing": {"mph": 90, "attack": -2, "path": 0, "face": 0}}
])";
    auto game = [&](const std::string& user, const std::string& timeline) {
        const std::filesystem::path data = folder / user.substr(user.find(':') + 1);
        std::filesystem::create_directories(data);
        return std::vector<std::string>{
            "--headless",     "--frames",
            "9000",           "--until-finished",
            "--data-dir",     data.string(),
            "--services",     services.url(),
            "--proving-text", ServicesProcess::kProving,
            "--realtime",     "127.0.0.1:" + std::to_string(rooms.port()),
            "--room",         "Room_two_process",
            "--user",         user,
            "--play",         (folder / "game.json").string(),
            "--input",        (folder / timeline).string()};
    };
    const std::filesystem::path aLog = folder / "alice.log";
    const std::filesystem::path bLog = folder / "bruno.log";
    {
        ChildProcess alice("app/golf", game("2001:Alice", "first.json"), aLog);
        ASSERT_TRUE(alice.started());
        ASSERT_TRUE(alice.WaitForLine("golf: in the room", std::chrono::seconds(60)))
            << "the first game never entered the room";
        ChildProcess bruno("app/golf", game("2002:Bruno", "second.json"), bLog);
        ASSERT_TRUE(bruno.started());
        EXPECT_EQ(alice.Wait(), 0);
        EXPECT_EQ(bruno.Wait(), 0);
    }
    for (const auto& log : {aLog, bLog}) {
        SCOPED_TRACE(log.string());
        EXPECT_EQ(LinesOf(log, "golf: playing the game of the room").size(), 1u);
        EXPECT_EQ(LinesOf(log, "golf: game finished").size(), 1u);
    }
    const std::vector<std::string> aScores = LinesOf(aLog, "golf: score record of seat");
    const std::vector<std::string> bScores = LinesOf(bLog, "golf: score record of seat");
    ASSERT_EQ(aScores.size(), 2u);
    EXPECT_EQ(aScores, bScores);
    std::filesystem::remove_all(folder);
}

}  // namespace
