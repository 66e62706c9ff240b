/*
 * Fills the courses and holes tables from two constant tables compiled into the server. Insert
 * writes the courses first and the holes after them, because a hole row refers to its course by
 * id. CourseServices hands Insert to the migration that creates both tables, so it expects them to
 * exist and to be empty; a second run would collide with their primary keys. The hole rows are not
 * counted against numHoles here, so an edit to one table has to be carried over to the other by
 * hand.
 */
#include "server/services/CourseSeed.h"

#include "server/Database.h"

namespace golfserver {

namespace {

// The id has to be lower case: HolesInfo lowers the course name of the form before it looks the id
// up, so an id with a capital letter would not be found.
struct CourseRow {
    const char* id;
    const char* name;
    // Counts the course's rows in kHoles and is not its highest hole number: Dubai has 3 here,
    // although its last hole is 18.
    int numHoles;
    // The two flags decide whether HolesInfo answers the sets "Front" and "Back" for the course;
    // the other sets ignore them.
    bool supportsFront9;
    bool supportsBack9;
};

// The course must equal the id of a CourseRow, and the pair of course and holeNum must be unique,
// since it is the primary key of the holes table.
struct HoleRow {
    const char* course;
    // The number on the full course, which need not start at 1; the hole sets and the playing
    // order are worked out from it.
    int holeNum;
    const char* name;
    int par;
    int handicap;
    int distanceWomen;
    int distanceMen;
    int orientation;
    int pinPosition;
};

// The course table of the game: Dubai is its three closing holes (16 to 18), without nines.
constexpr CourseRow kCourses[] = {
    {"quenby", "Quenby", 18, true, true},
    {"forest", "Forest", 18, true, true},
    {"tropical", "Tropical", 18, true, true},
    {"dubai", "Dubai", 3, false, false},
};

// Lengths in metres. Stroke indices: odd on the front nine, even on the back nine, each of
// 1 to 18 once per course. Pars: Quenby 72, Forest 71, Tropical 70.
constexpr HoleRow kHoles[] = {
    {"quenby", 1, "Sandpiper", 4, 7, 330, 385, 15, 1},
    {"quenby", 2, "Long Dune", 5, 3, 445, 512, 340, 2},
    {"quenby", 3, "Marram", 3, 15, 130, 165, 95, 3},
    {"quenby", 4, "Saltmarsh", 4, 1, 360, 420, 120, 1},
    {"quenby", 5, "The Gully", 4, 11, 315, 368, 200, 4},
    {"quenby", 6, "Lighthouse", 3, 17, 118, 148, 265, 2},
    {"quenby", 7, "Blackrock", 4, 9, 338, 395, 310, 3},
    {"quenby", 8, "Pilgrim's Way", 5, 5, 462, 530, 35, 1},
    {"quenby", 9, "Harbour", 4, 13, 345, 402, 180, 4},
    {"quenby", 10, "Seawall", 4, 8, 322, 376, 5, 2},
    {"quenby", 11, "Kestrel", 3, 18, 152, 188, 75, 1},
    {"quenby", 12, "Windmill", 5, 4, 432, 498, 150, 3},
    {"quenby", 13, "The Spine", 4, 2, 368, 430, 230, 2},
    {"quenby", 14, "Driftwood", 4, 12, 300, 355, 290, 4},
    {"quenby", 15, "Shingle", 3, 16, 140, 172, 330, 1},
    {"quenby", 16, "Curlew", 4, 10, 352, 410, 60, 3},
    {"quenby", 17, "Long Reach", 5, 6, 472, 545, 110, 2},
    {"quenby", 18, "Home", 4, 14, 358, 418, 195, 4},

    {"forest", 1, "First Light", 4, 5, 310, 360, 90, 2},
    {"forest", 2, "Birch Walk", 4, 9, 332, 388, 140, 1},
    {"forest", 3, "Fern Hollow", 3, 17, 125, 155, 215, 3},
    {"forest", 4, "The Clearing", 5, 3, 438, 505, 260, 4},
    {"forest", 5, "Old Oak", 4, 1, 356, 415, 320, 2},
    {"forest", 6, "Badger's Run", 4, 11, 294, 342, 10, 1},
    {"forest", 7, "Brook", 3, 15, 145, 178, 55, 3},
    {"forest", 8, "Hazel Lane", 4, 7, 318, 372, 170, 2},
    {"forest", 9, "Woodcutter", 4, 13, 340, 396, 250, 4},
    {"forest", 10, "Pine Ridge", 4, 10, 312, 364, 280, 1},
    {"forest", 11, "Long Glade", 5, 4, 450, 520, 345, 3},
    {"forest", 12, "Mossbank", 3, 18, 115, 142, 40, 2},
    {"forest", 13, "Timberline", 4, 2, 364, 425, 100, 4},
    {"forest", 14, "Owl's Roost", 4, 8, 345, 402, 160, 1},
    {"forest", 15, "Acorn", 3, 16, 158, 192, 225, 3},
    {"forest", 16, "Bluebell", 4, 12, 300, 350, 300, 2},
    {"forest", 17, "Chestnut Ride", 5, 6, 420, 488, 20, 4},
    {"forest", 18, "Forest Home", 4, 14, 350, 408, 135, 1},

    {"tropical", 1, "Palm Gate", 4, 9, 305, 355, 250, 1},
    {"tropical", 2, "Coral", 3, 17, 128, 160, 300, 2},
    {"tropical", 3, "Lagoon", 4, 5, 324, 378, 20, 3},
    {"tropical", 4, "Mangrove", 5, 1, 428, 495, 85, 4},
    {"tropical", 5, "Trade Winds", 4, 11, 292, 340, 160, 2},
    {"tropical", 6, "Hibiscus", 3, 15, 148, 182, 210, 1},
    {"tropical", 7, "Volcano", 4, 3, 366, 428, 275, 3},
    {"tropical", 8, "Reef Edge", 4, 13, 312, 365, 330, 4},
    {"tropical", 9, "Banyan", 4, 7, 335, 390, 50, 2},
    {"tropical", 10, "Sea Breeze", 4, 6, 320, 372, 105, 1},
    {"tropical", 11, "Bamboo", 4, 12, 296, 345, 175, 3},
    {"tropical", 12, "Pelican", 3, 16, 120, 150, 240, 2},
    {"tropical", 13, "Long Shore", 5, 2, 446, 515, 295, 4},
    {"tropical", 14, "Cascade", 4, 10, 360, 420, 355, 1},
    {"tropical", 15, "Island Green", 3, 18, 160, 195, 70, 3},
    {"tropical", 16, "Orchid", 4, 4, 330, 384, 130, 2},
    {"tropical", 17, "Turtle Bay", 4, 14, 308, 360, 190, 4},
    {"tropical", 18, "Sunset", 4, 8, 348, 405, 265, 1},

    {"dubai", 16, "Oasis", 4, 10, 336, 392, 45, 2},
    {"dubai", 17, "Mirage", 3, 16, 142, 175, 130, 1},
    {"dubai", 18, "Falcon", 5, 2, 450, 520, 220, 3},
};

}  // namespace

// Prepares and runs one INSERT per row, 4 for the courses and 57 for the holes (three times 18,
// plus 3).
void CourseSeed::Insert(Database& db) {
    for (const auto& course : kCourses) {
        // The flags are bound as 1 or 0 because their columns are INTEGER in a STRICT table.
        db.Prepare(
              "INSERT INTO courses (id, name, numHoles, supportsFront9, supportsBack9)"
              " VALUES (?, ?, ?, ?, ?)")
            .BindAll(course.id, course.name, course.numHoles, course.supportsFront9 ? 1 : 0,
                     course.supportsBack9 ? 1 : 0)
            .Run();
    }
    // Runs after the courses, as holes.course references courses.id.
    for (const auto& hole : kHoles) {
        // No cup position of the day: the cup stays where each hole's scene has it.
        db.Prepare(
              "INSERT INTO holes (course, holeNum, name, par, handicap, distanceWomen,"
              " distanceMen, orientation, pinPosition, flagPosX, flagPosZ)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)")
            .BindAll(hole.course, hole.holeNum, hole.name, hole.par, hole.handicap,
                     hole.distanceWomen, hole.distanceMen, hole.orientation, hole.pinPosition)
            .Run();
    }
}

}  // namespace golfserver
