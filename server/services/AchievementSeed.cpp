/*
 * Fills the achievements table with a fixed list. AchievementServices hands Insert to its schema
 * migration, to go with the statements that create the table. The ids are fixed and are the
 * table's primary key, so a second run over the same rows would fail.
 */
#include "server/services/AchievementSeed.h"

#include "server/Database.h"

namespace golfserver {

namespace {

// One definition, with its fields in the order of the list below. AchievementServices acts on
// total and type; trigger, handler and target are only stored and sent to the client.
struct AchievementRow {
    int id;
    const char* name;
    const char* description;
    int prizeNum;
    // Number of steps to earn it: 10 for "Ten birdies", 1 where a single event is enough.
    int total;
    const char* mode;
    int level;
    const char* category;
    // "Permanent" can be earned again and again, its progress going back to 0 each time;
    // SavePlayerAchievement treats any other word as earned once.
    const char* type;
    bool retroactive;
    const char* trigger;
    const char* handler;
    // Its form depends on the handler: a number as text, a JSON object, or empty.
    const char* target;
};

// Achievement 7, the first hole in one, is the one the next holes in one count after.
constexpr AchievementRow kAchievements[] = {
    {1, "Birdie", "Play a hole one stroke under par.", 20, 1, "Classic", 1, "Course", "OneTime",
     false, "OnFinishedTarget", "HoleGrossMinusPar", "-1"},
    {2, "Eagle", "Play a hole two strokes under par.", 50, 1, "Classic", 2, "Course", "OneTime",
     false, "OnFinishedTarget", "HoleGrossMinusPar", "-2"},
    {3, "Ten birdies", "Play ten holes one stroke under par.", 100, 10, "Classic", 2, "Course",
     "OneTime", false, "OnFinishedTarget", "HoleGrossMinusPar", "-1"},
    {4, "Better handicap", "Lower your handicap by a whole stroke.", 10, 1, "Classic", 1,
     "Handicap", "Permanent", false, "OnFinishedGame", "LowerHandicap", ""},
    {5, "Solo round", "Finish a course game of 9 holes on your own.", 20, 1, "Classic", 1, "Course",
     "OneTime", false, "OnFinishedGame", "GameParams", R"({"numPlayers":1,"numHoles":9})"},
    {6, "Online winner", "Win an online game.", 50, 1, "Classic", 2, "Online", "OneTime", false,
     "OnGameResult", "GameWin", R"({"gameMode":"Online"})"},
    {7, "Hole in one", "Hole the ball with your first stroke.", 100, 1, "Classic", 3, "Course",
     "OneTime", false, "OnStopBall", "HoleInOne", ""},
    {8, "Another hole in one", "Hole in one again.", 50, 1, "Classic", 3, "Course", "Permanent",
     false, "OnStopBall", "NextHoleInOne", ""},
    {9, "Long drive", "Drive the ball 250 metres.", 30, 1, "Distance", 2, "Range", "OneTime", false,
     "OnStopBall", "ShotResult", R"({"distance":250})"},
    {10, "Hard green ace", "Hole in one on a hard putting green.", 50, 1, "PuttingGreen", 2,
     "Green", "OneTime", false, "OnStopBall", "HoleInOne_Params", R"({"orography":2})"},
    {11, "Special tournament", "Finish a special tournament.", 100, 1, "Classic", 3, "Tournament",
     "OneTime", true, "OnFinishedTournament", "TournamentParams", R"({"type":"Special"})"},
    {12, "Regular player", "Finish five course games.", 10, 5, "Classic", 1, "Course", "Permanent",
     false, "OnFinishedGame", "GameParams", ""},
};

}  // namespace

void AchievementSeed::Insert(Database& db) {
    for (const AchievementRow& a : kAchievements) {
        // The prize column is a fixed 0, so the 15 columns take 14 bound values. BindAll goes by
        // position: a new column needs its place in the column list, the marks and the arguments
        // alike. The id is bound twice, the second time as sortOrder, so the list is shown in id
        // order.
        db.Prepare(
              "INSERT INTO achievements (id, name, description, prize, prizeNum, total, mode,"
              " level, category, sortOrder, type, retroactive, triggerName, handler, target)"
              " VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .BindAll(a.id, a.name, a.description, a.prizeNum, a.total, a.mode, a.level, a.category,
                     a.id, a.type, a.retroactive ? 1 : 0, a.trigger, a.handler, a.target)
            .Run();
    }
}

}  // namespace golfserver
