/*
 * Hands argument lists to ParseCommandLine and checks the two halves of its result: the error
 * text, empty on success, and the options. The lists begin with the first option, without a
 * program name, and no game is started. Accepted options are checked by their fields, refused ones
 * by the whole message, so rewording a message in the parser means changing the table here as
 * well.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Tarsel::App::ParseCommandLine;

TEST(CommandLine, ReadsTheOptions) {
    auto r = ParseCommandLine({"--headless", "--frames", "100", "--rate", "50"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 100);
    // The rate is given in frames per second but kept as the length of one frame: 50 becomes 1 /
    // 50 = 0.02 seconds, hence the float comparison.
    EXPECT_FLOAT_EQ(r.options.frameSeconds, 0.02f);
    // An absent count stays unset and doesn't turn into a number, so it can be told from one the
    // user gave.
    EXPECT_FALSE(ParseCommandLine({}).options.frames.has_value());
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"--event-show"}).options.eventShow);
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.eventShow);
    EXPECT_EQ(ParseCommandLine({"--tuning-scene", "Stimpmeter"}).options.tuningScene, "Stimpmeter");
    EXPECT_FALSE(ParseCommandLine({}).options.sendLogs);
    EXPECT_TRUE(ParseCommandLine({"--send-logs"}).options.sendLogs);
}

TEST(CommandLine, RejectsUnknownOptionsAndBadNumbers) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The number rows cover the ways a loose conversion would slip: "12x" would pass if reading
    // stopped at the first non-digit, and twenty nines exceed even an unsigned 64-bit integer,
    // whose top is about 1.8e19. "nan" compares false with both bounds, so a test for "below 1 or
    // above 1000" alone would let it through. For ports, 0 and 70000 lie on either side of the
    // valid 1 to 65535.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "-5"}, "--frames needs a whole number of frames, not '-5'"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, not '12x'"},
        {{"--rate", "0"}, "--rate needs frames per second between 1 and 1000, not '0'"},
        {{"--rate", "nan"}, "--rate needs frames per second between 1 and 1000, not 'nan'"},
        {{"--rate", "inf"}, "--rate needs frames per second between 1 and 1000, not 'inf'"},
        {{"--rate", "1001"}, "--rate needs frames per second between 1 and 1000, not '1001'"},
        {{"--frames", "99999999999999999999"},
         "--frames needs a whole number of frames, not '99999999999999999999'"},
        {{"--frames", ""}, "--frames needs a whole number of frames, not ''"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--services", "ftp://host/"},
         "--services needs an http:// or https:// address, not 'ftp://host/'"},
        {{"--headless", "--frames", "5", "--bogus"}, "unknown option '--bogus'"},
        {{"--tuning-scene", ""}, "--tuning-scene needs a scene name"},
        {{"--realtime", "localhost"}, "--realtime needs HOST:PORT, not 'localhost'"},
        {{"--realtime", ":5056"}, "--realtime needs HOST:PORT, not ':5056'"},
        {{"--realtime", "host:0"}, "--realtime needs HOST:PORT, not 'host:0'"},
        {{"--realtime", "host:70000"}, "--realtime needs HOST:PORT, not 'host:70000'"},
        {{"--play", "g.json", "--room", ""},
         "--room needs a room name of letters, digits, '_' and '-', not ''"},
        {{"--play", "g.json", "--room", "../x"},
         "--room needs a room name of letters, digits, '_' and '-', not '../x'"},
        {{"--room", "Room_1"}, "--room needs the game record of --play"},
        {{"--user", "Alice"}, "--user needs ID:NAME, not 'Alice'"},
        {{"--user", "0:Alice"}, "--user needs ID:NAME, not '0:Alice'"},
        {{"--user", "12:"}, "--user needs ID:NAME, not '12:'"},
    };
    // An EXPECT keeps the loop going after a mismatch, so one run reports all the rows that fail.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLine, ARoomAndAUserPlayTheRecordOnlineAsThatPlayer) {
    // The game record has to be there, since a room without one is refused. The room name mixes
    // the permitted kinds of character, and the user value splits at its colon into the number
    // 2001 and the name.
    const auto parsed = ParseCommandLine(
        {"--headless", "--play", "g.json", "--room", "Room_e2e-1", "--user", "2001:Alice"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.room, "Room_e2e-1");
    EXPECT_EQ(parsed.options.userId, 2001u);
    EXPECT_EQ(parsed.options.userName, "Alice");
}

TEST(CommandLine, ARealtimeAddressNamesTheRoomServiceOfAnotherProcess) {
    const auto parsed = ParseCommandLine({"--headless", "--realtime", "192.168.1.20:5056"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.realtimeHost, "192.168.1.20");
    EXPECT_EQ(parsed.options.realtimePort, 5056);
    // Without the option the host stays unset, which is how a caller sees that no other process
    // was named.
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.realtimeHost.has_value());
}

}  // namespace
