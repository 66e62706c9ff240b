/*
 * Answers "courseHolesInfo" and owns the schema of the courses and holes tables. A request passes
 * three checks in turn, for a known hole set, a known course and a course that has the nine asked
 * for, and each failure throws a ServiceRefusal that names the cause. The course's holes are then
 * read in order, filtered by the set's rule and turned into records by HoleRecord. The selected
 * columns and HoleRecord are tied by position, so they must change together.
 */
#include "server/services/CourseServices.h"

#include <string_view>

#include "server/AsciiText.h"
#include "server/Database.h"
#include "server/Form.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/Statement.h"
#include "server/services/CourseSeed.h"

namespace golfserver {

namespace {

// A course or hole set is named by a word; the name is repeated in a refusal.
constexpr std::size_t kMaxCourseName = 64;

// The nine a course must support before a set is answered; Any asks for no flag.
enum class Nine { Any, Front, Back };

// One hole set: its name in the form, the nine it needs and the test that picks its holes.
struct HoleSetRule {
    std::string_view name;
    Nine nine;
    // A plain function pointer, so the rules can be lambdas without captures and the table can
    // stay constexpr.
    bool (*contains)(int holeNum, int par);
};

// The sets the services can answer; the special sets beyond them have no fixed holes.
constexpr HoleSetRule kHoleSets[] = {
    {"All", Nine::Any, [](int, int) { return true; }},
    {"Back", Nine::Back, [](int hole, int) { return hole >= 10; }},
    {"Front", Nine::Front, [](int hole, int) { return hole <= 9; }},
    {"Even", Nine::Any, [](int hole, int) { return hole % 2 == 0; }},
    {"Odd", Nine::Any, [](int hole, int) { return hole % 2 == 1; }},
    {"Par3", Nine::Any, [](int, int par) { return par == 3; }},
    {"Par4", Nine::Any, [](int, int par) { return par == 4; }},
    {"Par5", Nine::Any, [](int, int par) { return par == 5; }},
};

// Example: "Quenby" with "Par3" is looked up as "quenby" and yields the holes 3, 6, 11 and 15.
ServiceReply HolesInfo(ServiceContext& c) {
    const std::string course = AsciiText::Lower(c.form.RequireNonEmpty("course", kMaxCourseName));
    // Not lowered, unlike the course: "Front" is found, "front" is refused.
    const std::string& setName = c.form.RequireNonEmpty("holeSet", kMaxCourseName);
    const HoleSetRule* rule = nullptr;
    for (const auto& candidate : kHoleSets) {
        if (candidate.name == setName) {
            rule = &candidate;
        }
    }
    if (rule == nullptr) {
        throw ServiceRefusal("unsupported hole set \"" + setName + "\"");
    }

    auto courseRow = c.db.Prepare("SELECT supportsFront9, supportsBack9 FROM courses WHERE id = ?");
    // Parameters are bound from 1, while the result columns below are read from 0.
    courseRow.Bind(1, course);
    if (!courseRow.Step()) {
        throw ServiceRefusal("unknown course \"" + course + "\"");
    }
    // The flags are needed besides the hole test: Dubai's holes 16 to 18 all pass the "Back" test,
    // yet the course has no back nine and the set is refused.
    if ((rule->nine == Nine::Front && courseRow.Int(0) == 0) ||
        (rule->nine == Nine::Back && courseRow.Int(1) == 0)) {
        throw ServiceRefusal("the course \"" + course + "\" has no " +
                             (rule->nine == Nine::Front ? "front" : "back") + " nine");
    }

    // Only the constant column list is joined into the SQL text; the course name from the form is
    // bound as a parameter.
    auto holes = c.db.Prepare(std::string("SELECT ") + CourseServices::kHoleColumns +
                              " FROM holes WHERE course = ? ORDER BY holeNum");
    holes.Bind(1, course);
    auto rows = nlohmann::ordered_json::array();
    while (holes.Step()) {
        // Columns 1 and 2 are holeNum and par in kHoleColumns.
        const int holeNum = static_cast<int>(holes.Int(1));
        const int par = static_cast<int>(holes.Int(2));
        if (!rule->contains(holeNum, par)) {
            continue;
        }
        rows.push_back(CourseServices::HoleRecord(holes));
    }
    // The client waits for rows; an empty list would leave it waiting.
    if (rows.empty()) {
        throw ServiceRefusal("the course \"" + course + "\" has no holes in the set \"" + setName +
                             "\"");
    }
    nlohmann::ordered_json list;
    list["rows"] = std::move(rows);
    return ServiceReply::Record(list);
}

}  // namespace

// Reads the row the statement currently stands on, so the caller must have stepped to one. A
// column moved in kHoleColumns alone would put values under the wrong keys.
nlohmann::ordered_json CourseServices::HoleRecord(const Statement& row) {
    nlohmann::ordered_json hole;
    hole["name"] = row.Text(0);
    hole["holeNum"] = row.Int(1);
    hole["par"] = row.Int(2);
    hole["handicap"] = row.Int(3);
    hole["distanceWomen"] = row.Int(4);
    hole["distanceMen"] = row.Int(5);
    hole["orientation"] = row.Int(6);
    hole["pinPosition"] = row.Int(7);
    hole["flagPosX"] = row.Real(8);
    hole["flagPosZ"] = row.Real(9);
    return hole;
}

// The migration creates courses before holes, which refers to it, and names CourseSeed::Insert to
// fill them.
void CourseServices::Register(ServiceRegistry& registry) {
    registry.AddSchema({"courses",
                        {Migration{{"CREATE TABLE courses ("
                                    " id TEXT PRIMARY KEY,"
                                    " name TEXT NOT NULL,"
                                    " numHoles INTEGER NOT NULL,"
                                    " supportsFront9 INTEGER NOT NULL,"
                                    " supportsBack9 INTEGER NOT NULL) STRICT",
                                    "CREATE TABLE holes ("
                                    " course TEXT NOT NULL REFERENCES courses (id),"
                                    " holeNum INTEGER NOT NULL,"
                                    " name TEXT NOT NULL,"
                                    " par INTEGER NOT NULL,"
                                    " handicap INTEGER NOT NULL,"
                                    " distanceWomen INTEGER NOT NULL,"
                                    " distanceMen INTEGER NOT NULL,"
                                    " orientation INTEGER NOT NULL,"
                                    " pinPosition INTEGER NOT NULL,"
                                    " flagPosX REAL NOT NULL,"
                                    " flagPosZ REAL NOT NULL,"
                                    " PRIMARY KEY (course, holeNum)) STRICT"},
                                   &CourseSeed::Insert}}});
    registry.Add(ServiceRoot::Main, "courseHolesInfo", &HolesInfo);
}

}  // namespace golfserver
