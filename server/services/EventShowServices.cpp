/*
 * Keeps a table of numbered device slots, each linked or free and holding at most one user id, and
 * answers the headsets' requests from it. A headset links a slot and then asks through
 * WaitForPlayer, which replies at once with whatever is there; AssignPlayer, a direct call and not
 * a registered service, puts the user id in. Linking and unlinking both blank the user id, so an
 * assignment does not carry over to the next headset on that slot. GetTournament stands apart and
 * only reads the tournaments table.
 */
#include "server/services/EventShowServices.h"

#include <cstdint>
#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

constexpr std::size_t kMaxWord = 64;

// Slots run from 1 to kMaxDevice, so 0 and 100 are refused here, before a handler touches the
// table.
int RequireDevice(ServiceContext& c) {
    const std::int32_t device = c.form.RequireInt32("device");
    if (device < 1 || device > EventShowServices::kMaxDevice) {
        throw ServiceRefusal("no device " + std::to_string(device));
    }
    return device;
}

// A slot gets its row the first time it is linked, so a missing row counts as free, just like a
// row with linked = 0.
bool Linked(Database& db, int device) {
    auto select = db.Prepare("SELECT linked FROM event_devices WHERE device = ?");
    select.Bind(1, device);
    return select.Step() && select.Int(0) != 0;
}

// A device another headset holds is refused: two headsets on one slot would both log in the
// player assigned to it.
ServiceReply LinkDevice(ServiceContext& c) {
    const int device = RequireDevice(c);
    if (Linked(c.db, device)) {
        return ServiceReply::Int(EventShowServices::kInUse);
    }
    // The first link of a slot inserts its row; a later one reuses the row that UnlinkDevice left
    // behind, and blanks the user id again.
    c.db.Prepare(
            "INSERT INTO event_devices (device, linked, userid) VALUES (?, 1, '')"
            " ON CONFLICT (device) DO UPDATE SET linked = 1, userid = ''")
        .Bind(1, device)
        .Run();
    return ServiceReply::Int(device);
}

ServiceReply UnlinkDevice(ServiceContext& c) {
    const int device = RequireDevice(c);
    // Read before the update, which clears the flag. Unlinking a free slot is not refused; it just
    // answers false.
    const bool linked = Linked(c.db, device);
    c.db.Prepare("UPDATE event_devices SET linked = 0, userid = '' WHERE device = ?")
        .Bind(1, device)
        .Run();
    return ServiceReply::Bool(linked);
}

// An empty string covers three cases alike: the slot has no row, it is not linked, or it is linked
// with nobody assigned.
std::string AssignedPlayer(Database& db, int device) {
    auto select = db.Prepare("SELECT userid FROM event_devices WHERE device = ? AND linked = 1");
    select.Bind(1, device);
    return select.Step() ? select.Text(0) : std::string();
}

ServiceReply WaitForPlayer(ServiceContext& c) {
    return ServiceReply::Text(AssignedPlayer(c.db, RequireDevice(c)));
}

ServiceReply UnlinkPlayer(ServiceContext& c) {
    const int device = RequireDevice(c);
    // Fetched before the update so that the reply can still name the player taken off. The slot
    // itself stays linked.
    const std::string userid = AssignedPlayer(c.db, device);
    c.db.Prepare("UPDATE event_devices SET userid = '' WHERE device = ?").Bind(1, device).Run();
    return ServiceReply::Text(userid);
}

// The event's open tournaments of one score type on one course.
ServiceReply GetTournament(ServiceContext& c) {
    // The field has to be filled in, but the query does not depend on it.
    c.form.RequireNonEmpty("userId", kMaxWord);
    const std::string& type = c.form.RequireNonEmpty("type", kMaxWord);
    const std::string& course = c.form.RequireNonEmpty("course", kMaxWord);
    auto select = c.db.Prepare(
        "SELECT record FROM tournaments WHERE score_type = ? AND course = ? AND is_closed = 0"
        " ORDER BY id");
    select.BindAll(type, course);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        // Parsing with exceptions off turns a malformed record into a discarded value, so one bad
        // row is left out and the rest of the list still goes out.
        nlohmann::ordered_json record =
            nlohmann::ordered_json::parse(select.Text(0), nullptr, false);
        if (!record.is_discarded()) {
            rows.push_back(std::move(record));
        }
    }
    nlohmann::ordered_json list;
    list["rows"] = std::move(rows);
    return ServiceReply::Record(list);
}

}  // namespace

void EventShowServices::Register(ServiceRegistry& registry) {
    registry.AddSchema({"event_show",
                        {Migration{{"CREATE TABLE event_devices ("
                                    " device INTEGER PRIMARY KEY,"
                                    " linked INTEGER NOT NULL,"
                                    " userid TEXT NOT NULL) STRICT"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "eventShowLinkDevice", &LinkDevice);
    registry.Add(ServiceRoot::Main, "eventShowUnlinkDevice", &UnlinkDevice);
    registry.Add(ServiceRoot::Main, "eventShowWaitForPlayer", &WaitForPlayer);
    registry.Add(ServiceRoot::Main, "eventShowUnlinkPlayer", &UnlinkPlayer);
    registry.Add(ServiceRoot::Main, "eventShowGetTournament", &GetTournament);
}

// The linked = 1 condition means that an unlinked or unknown slot matches no row: nothing is
// stored, and the caller is not told.
void EventShowServices::AssignPlayer(Database& db, int device, const std::string& userid) {
    db.Prepare("UPDATE event_devices SET userid = ? WHERE device = ? AND linked = 1")
        .BindAll(userid, device)
        .Run();
}

}  // namespace golfserver
