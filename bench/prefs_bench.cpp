/*
 * Times integer reads and writes of the preference store, on disk and in memory. Keys are built
 * before the timed loops, so string formatting is not measured. Where a folder is used, it is
 * declared before the store and therefore removed after the store is destroyed.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark run, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's own buffer. If it
        // fails, path_ stays empty.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // The error_code overload reports failures without throwing, as a destructor must not let
        // an exception escape.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("Player.Setting." + std::to_string(i));
    }
    return keys;
}

void BM_PrefsGetIntHit(benchmark::State& state) {
    TemporaryFolder folder;
    engine::Prefs prefs(folder.path());
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    // Stores all the keys first, so the timed reads find an existing value.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        prefs.SetInt(keys[i], static_cast<int>(i));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_PrefsGetIntHit)->Arg(16)->Arg(1024);

// Each write commits to the disk, fsync included.
void BM_PrefsSetIntWriteThrough(benchmark::State& state) {
    TemporaryFolder folder;
    engine::Prefs prefs(folder.path());
    const std::vector<std::string> keys = Keys(64);
    int value = 0;
    for (auto _ : state) {
        // The value grows with each write, so a key never gets the same number twice in a row: key
        // 0 receives 0, 64, 128.
        prefs.SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        ++value;
    }
}
BENCHMARK(BM_PrefsSetIntWriteThrough);

// Same keys and values as the write-through benchmark, so the gap between the two is the cost of
// the disk.
void BM_PrefsSetIntInMemory(benchmark::State& state) {
    engine::Prefs prefs = engine::Prefs::InMemory();
    const std::vector<std::string> keys = Keys(64);
    int value = 0;
    for (auto _ : state) {
        prefs.SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        ++value;
    }
}
BENCHMARK(BM_PrefsSetIntInMemory);

}  // namespace
