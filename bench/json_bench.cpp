/*
 * Measures the conversion between JSON text, the parsed tree and C++ records, and then how parsing
 * scales with the width of a single object. The record benchmarks share one fixed sample, so their
 * times can be set against each other: text to record, tree to record, record to text, and text to
 * tree. The width benchmarks parse generated objects with the engine's parser and with nlohmann's
 * ordered_json. Inputs are built before the timed loops, and results go to DoNotOptimize so that
 * the work is not removed.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace jsonbench {

struct HoleRecord {
    int index = 0;
    int par = 4;
    float length = 0.0f;
    float teeX = 0.0f;
    float teeZ = 0.0f;
    std::string name;
};
// Repeats the struct's members by name, so renaming one there means renaming it here.
ENGINE_RECORD(HoleRecord, index, par, length, teeX, teeZ, name);

// Twenty fields, one of them the eighteen holes of a course.
struct RoundRecord {
    int courseId = 0;
    std::string scene;
    int gameMode = 0;
    std::vector<HoleRecord> holesInfo;
    std::string playerName;
    std::int64_t playerId = 0;
    int currentHole = 0;
    int totalStrokes = 0;
    float windSpeed = 0.0f;
    float windAngle = 0.0f;
    double startedAt = 0.0;
    bool ranked = false;
    bool practice = false;
    std::string clubSet;
    int handicap = 0;
    std::uint32_t seed = 0;
    float greenSpeed = 0.0f;
    std::string weather;
    std::vector<int> strokes;
    std::string version;
};
ENGINE_RECORD(RoundRecord, courseId, scene, gameMode, holesInfo, playerName, playerId, currentHole,
              totalStrokes, windSpeed, windAngle, startedAt, ranked, practice, clubSet, handicap,
              seed, greenSpeed, weather, strokes, version);

// Uses fixed values, so the benchmarks work on the same data in each run. Fields not set here,
// such as practice, keep their defaults.
RoundRecord SampleRound() {
    RoundRecord round;
    round.courseId = 12;
    round.scene = "Forest";
    round.gameMode = 2;
    for (int i = 0; i < 18; ++i) {
        // Pars cycle through 3, 4 and 5 while lengths grow by 23.25: the first hole is par 3 and
        // 120.5 long, the last (i = 17) par 5 and 515.75.
        round.holesInfo.push_back({i + 1, 3 + i % 3, 120.5f + 23.25f * static_cast<float>(i),
                                   0.1f * static_cast<float>(i), -3.7f,
                                   "Hole " + std::to_string(i + 1)});
        round.strokes.push_back(3 + i % 4);
    }
    round.playerName = "Player One";
    // Too large for 32 bits, so the 64-bit integer path is exercised.
    round.playerId = 1234567890123;
    round.currentHole = 7;
    round.totalStrokes = 31;
    round.windSpeed = 4.2f;
    round.windAngle = 275.5f;
    // Has more digits than a float can hold, so it needs a double.
    round.startedAt = 1712345678.25;
    round.ranked = true;
    round.clubSet = "standard";
    round.handicap = 14;
    round.seed = 987654321u;
    round.greenSpeed = 9.5f;
    round.weather = "clear";
    round.version = "1.4.2";
    return round;
}

}  // namespace jsonbench

namespace {

void BM_ParseAndReadRecord(benchmark::State& state) {
    const std::string text = engine::ToJsonText(jsonbench::SampleRound());
    for (auto _ : state) {
        // A fresh record in each iteration keeps strings and vectors from reusing earlier
        // capacity; its construction and destruction are part of the measured time.
        jsonbench::RoundRecord round;
        auto error = engine::FromJsonText(text, round);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(round);
    }
    // Iterations times the text's length, which makes the reported throughput bytes of JSON input
    // per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndReadRecord);

// The tree is parsed beforehand, so this is the cost of filling the record without the parser.
void BM_ReadRecordFromTree(benchmark::State& state) {
    const engine::Json tree = engine::ToJson(jsonbench::SampleRound());
    for (auto _ : state) {
        jsonbench::RoundRecord round;
        auto error = engine::FromJson(tree, round);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(round);
    }
}
BENCHMARK(BM_ReadRecordFromTree);

void BM_WriteRecord(benchmark::State& state) {
    const jsonbench::RoundRecord round = jsonbench::SampleRound();
    for (auto _ : state) {
        std::string text = engine::ToJsonText(round);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteRecord);

// The parser's share of BM_ParseAndReadRecord.
void BM_ParseOnly(benchmark::State& state) {
    const std::string text = engine::ToJsonText(jsonbench::SampleRound());
    for (auto _ : state) {
        engine::ParsedJson parsed = engine::ParseJson(text);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseOnly);

}  // namespace

namespace jsonbench {

// Builds an object with distinct keys: 3 members give {"item0":0,"item1":1,"item2":2}, and 0 gives
// {}. The first member alone goes without a leading comma.
std::string WideObject(std::int64_t members) {
    std::string text = "{";
    for (std::int64_t i = 0; i < members; ++i) {
        text += (i == 0 ? "\"item" : ",\"item") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// Parse time against the width of one object: the game's tree grows linearly (up to the member
// cap the parser enforces), a plain insertion-ordered vector of members quadratically.
void BM_ParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) {
        engine::ParsedJson parsed = engine::ParseJson(text);
        if (!parsed) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError(parsed.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(parsed.value.size());
    }
    // Passes the member count as N, against which Complexity() fits the measured times.
    state.SetComplexityN(state.range(0));
}
// The widths are 16, 64, 256, 1024, 4096 and 10000: powers of 4, then the upper limit itself.
BENCHMARK(BM_ParseWideObject)->RangeMultiplier(4)->Range(16, 10000)->Complexity();

// Uses the same texts and widths as BM_ParseWideObject, so the two fitted curves can be compared
// point by point.
void BM_ParseWideObjectLinearSearch(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) {
        auto parsed = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseWideObjectLinearSearch)->RangeMultiplier(4)->Range(16, 10000)->Complexity();

// What a refused wide reply costs: the member count is read, nothing is built.
void BM_RefuseObjectPastTheCap(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) {
        engine::ParsedJson parsed = engine::ParseJson(text);
        benchmark::DoNotOptimize(parsed.error.size());
    }
}
// Two widths show whether the cost of a refusal follows the length of the text.
BENCHMARK(BM_RefuseObjectPastTheCap)->Arg(50'000)->Arg(80'000);

}  // namespace jsonbench
