/*
 * Turns the program's arguments into an Options value, or into an error text that names the first
 * problem met. ParseCommandLine walks the list once; options with a value fetch it through a local
 * helper that also moves the position forward, and numbers go through two strict parsers. Nothing
 * is applied here: the caller has to look at the error before using the options, because those
 * read before a failure stay filled in. The help text is written separately from the parsing, so a
 * new option has to be added in both places.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/GameConfig.h"
#include "engine/core/EnumNames.h"
#include "engine/xr/Timeline.h"

namespace Tarsel::App {

namespace {

// Reads a whole number of zero or more that fills the text completely. Empty text, a leading space
// or plus sign, trailing characters such as "12x", and values too large for long long all give
// none. Zero passes, so callers that need at least 1 test that themselves.
std::optional<long long> ParseCount(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseRate(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" for a float. NaN would slip through both range
    // comparisons, as each is false for it, so finiteness is tested first. The lower bound of 1
    // also keeps the later division 1 / rate away from zero.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 1.0f || value > 1000.0f) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The string pieces up to the plus sign are one literal, joined at compile time; the timeline
// format's own help is appended when the function runs, so that part is kept up to date elsewhere.
std::string UsageText() {
    return "Usage: golf [options]\n"
           "  --headless        run without a headset or window\n"
           "  --frames N        run N frames, then exit (default: until interrupted)\n"
           "  --rate HZ         frames per second of the game clock (default 72)\n"
           "  --services URL    root of the web services (default: the embedded services)\n"
           "  --aux-services URL  root of the error reports\n"
           "  --translations URL  root of the translation files\n"
           "  --proving-text TEXT the request key's proving text, with {0} for the time\n"
           "                    (better kept in the settings file: a command line is visible\n"
           "                    to every user of the machine)\n"
           "  --data-dir DIR    data folder: preferences, caches and settings.json\n"
           "  --scene NAME      scene loaded at start-up (default Forest, the menu)\n"
           "  --audio-out FILE  write the game's sound to FILE (16-bit stereo WAV)\n"
           "  --input FILE      play the timeline FILE (JSON, below) as the headset's input\n"
           "  --play FILE       start the game of the game record FILE (JSON) once the menu\n"
           "                    is up; headless, each stop of the ball is printed\n"
           "  --lesson NAME     start the lesson NAME of the lesson services once the menu\n"
           "                    is up (its sounds and images are downloaded first)\n"
           "  --deep-link LINK  headless: launch as through the platform link LINK\n"
           "                    (API.MESSAGE)\n"
           "  --splash          open in the splash scene (logo video) before the game\n"
           "  --event-show      run as a trade-show kiosk (device slot, event tournament)\n"
           "  --send-logs       releasing button One uploads the captured log (developers)\n"
           "  --camera-log FILE write the active broadcast camera of every frame to FILE\n"
           "                    (tab-separated: frame, time, camera, shot, position, rotation)\n"
           "  --until-finished  exit 2 s after a game has finished (its final score shown)\n"
           "  --course-map FILE write the course map of the hole (PNG) after each stop of\n"
           "                    the ball and at the end of the run\n"
           "  --tuning-scene NAME  load the tuning tools' scene NAME (\"Stimpmeter\") in\n"
           "                    place of the game; builds without the tools refuse it\n"
           "  --realtime HOST:PORT  play online through the room service golf-rt-server at\n"
           "                    HOST:PORT (default: a room service inside this process)\n"
           "  --room NAME       with --play: play the record's online game in the room\n"
           "                    NAME (letters, digits, '_' and '-'), once every player is in\n"
           "  --user ID:NAME    headless: the platform's signed-in user (default 1001:Player)\n"
           "  --help            show this text\n"
           "\n" +
           engine::xr::TimelineFormatHelp();
}

// Reads from left to right and returns at the first bad option. A repeated option replaces its
// earlier value. --help only sets a flag and does not end the loop, so a mistake after it is still
// reported. The list is read from index 0, so it must not begin with the program's name, which
// would be an unknown option.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the next argument, whatever it looks like, and advances the loop's own index, so
        // the value is not read again as an option. With "--frames 10 --splash", i moves from 0 to
        // 1 here and the loop goes on at 2. At the end of the list it sets the error and gives
        // none, so callers need only return the result.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                result.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--realtime") {
            auto text = value("--realtime");
            if (!text) {
                return result;
            }
            // The last colon splits host from port, so a host that contains colons itself stays
            // whole: "::1:7000" gives host "::1" and port 7000.
            const std::size_t colon = text->rfind(':');
            const std::string port = colon == std::string::npos ? "" : text->substr(colon + 1);
            const auto number = ParseCount(port);
            // Without a colon the port text is empty and ParseCount gives none; a colon at
            // position 0 means the host is empty. The bound of 65535 is what lets the cast to 16
            // bits below keep the value.
            if (colon == std::string::npos || colon == 0 || !number || *number < 1 ||
                *number > 65535) {
                result.error = "--realtime needs HOST:PORT, not '" + *text + "'";
                return result;
            }
            o.realtimeHost = text->substr(0, colon);
            o.realtimePort = static_cast<std::uint16_t>(*number);
        } else if (arg == "--room") {
            auto text = value("--room");
            if (!text) {
                return result;
            }
            // A room name has 1 to 64 characters. The cast to unsigned char is required because
            // isalnum is undefined for negative values, which a plain char can hold for bytes
            // above 127.
            const bool named =
                !text->empty() && text->size() <= 64 &&
                std::all_of(text->begin(), text->end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
                });
            if (!named) {
                result.error =
                    "--room needs a room name of letters, digits, '_' and '-', not '" + *text + "'";
                return result;
            }
            o.room = *text;
        } else if (arg == "--user") {
            auto text = value("--user");
            if (!text) {
                return result;
            }
            // Here the first colon splits, so the name may contain more of them: "7:Ann:B" gives
            // id 7 and name "Ann:B".
            const std::size_t colon = text->find(':');
            const auto id =
                colon == std::string::npos ? std::nullopt : ParseCount(text->substr(0, colon));
            // The order of the tests matters: without a colon the id is none and the condition
            // ends there, before colon + 1 would wrap round to 0. The last test refuses an empty
            // name, as in "7:".
            if (!id || *id < 1 || colon + 1 >= text->size()) {
                result.error = "--user needs ID:NAME, not '" + *text + "'";
                return result;
            }
            o.userId = static_cast<std::uint64_t>(*id);
            o.userName = text->substr(colon + 1);
        } else if (arg == "--until-finished") {
            o.untilFinished = true;
        } else if (arg == "--frames") {
            auto text = value("--frames");
            if (!text) {
                return result;
            }
            // Zero is accepted and is not the same as leaving the option out, which keeps frames
            // empty and means running until interrupted.
            o.frames = ParseCount(*text);
            if (!o.frames) {
                result.error = "--frames needs a whole number of frames, not '" + *text + "'";
                return result;
            }
        } else if (arg == "--rate") {
            auto text = value("--rate");
            if (!text) {
                return result;
            }
            auto rate = ParseRate(*text);
            if (!rate) {
                result.error =
                    "--rate needs frames per second between 1 and 1000, not '" + *text + "'";
                return result;
            }
            // The option is given in frames per second but stored as the length of one frame: 72
            // becomes about 0.0139 s, and the accepted range of 1 to 1000 becomes 1 s down to
            // 0.001 s.
            o.frameSeconds = 1.0f / *rate;
        } else if (arg == "--services" || arg == "--aux-services" || arg == "--translations") {
            auto text = value(arg.c_str());
            if (!text) {
                return result;
            }
            // CheckRoot gives a value when it objects to the address. Only the fact that there is
            // one is used; the message is made here so that it can name the option.
            if (auto problem = GameConfig::CheckRoot(*text)) {
                result.error = arg + " needs an http:// or https:// address, not '" + *text + "'";
                return result;
            }
            // The three addresses share one check, and this picks the field to fill. An option
            // added to the condition above needs its own arm here, or its value would land in
            // translationsRoot.
            std::optional<std::string>& slot = arg == "--services"       ? o.servicesRoot
                                               : arg == "--aux-services" ? o.auxServicesRoot
                                                                         : o.translationsRoot;
            slot = *text;
        } else if (arg == "--proving-text") {
            auto text = value("--proving-text");
            if (!text) {
                return result;
            }
            o.provingText = *text;
        } else if (arg == "--data-dir") {
            auto text = value("--data-dir");
            if (!text) {
                return result;
            }
            if (text->empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            o.dataDir = std::filesystem::path(*text);
        } else if (arg == "--scene") {
            auto text = value("--scene");
            if (!text) {
                return result;
            }
            // The name exactly: the enumeration's parser would also take a number or padding.
            o.scene = engine::EnumParse<GolfScene>(*text, false);
            // Turning the parsed value back into its name and comparing it with the input proves
            // that the text was the exact name. A mismatch clears the scene, so both kinds of
            // failure meet in the error below.
            if (o.scene && engine::EnumName(*o.scene) != *text) {
                o.scene.reset();
            }
            if (!o.scene) {
                result.error = "--scene needs the name of a game scene, not '" + *text + "'";
                return result;
            }
        } else if (arg == "--camera-log") {
            auto text = value("--camera-log");
            if (!text) {
                return result;
            }
            if (text->empty()) {
                result.error = arg + " needs a file";
                return result;
            }
            o.cameraLog = std::filesystem::path(*text);
        } else if (arg == "--course-map") {
            auto text = value("--course-map");
            if (!text) {
                return result;
            }
            if (text->empty()) {
                result.error = arg + " needs a file";
                return result;
            }
            o.courseMap = std::filesystem::path(*text);
        } else if (arg == "--tuning-scene") {
            auto text = value("--tuning-scene");
            if (!text) {
                return result;
            }
            if (text->empty()) {
                result.error = arg + " needs a scene name";
                return result;
            }
            o.tuningScene = *text;
        } else if (arg == "--input" || arg == "--play" || arg == "--audio-out") {
            auto text = value(arg.c_str());
            if (!text) {
                return result;
            }
            if (text->empty()) {
                result.error = arg + " needs a file";
                return result;
            }
            // All three fields have the same optional path type, so one reference can stand for
            // any of them. As with the addresses, the last arm takes whatever was not named before
            // it.
            auto& target = arg == "--input" ? o.input : arg == "--play" ? o.play : o.audioOut;
            target = std::filesystem::path(*text);
        } else if (arg == "--lesson") {
            auto text = value("--lesson");
            if (!text) {
                return result;
            }
            if (text->empty()) {
                result.error = "--lesson needs a lesson name";
                return result;
            }
            o.lesson = *text;
        } else if (arg == "--splash") {
            o.splash = true;
        } else if (arg == "--event-show") {
            o.eventShow = true;
        } else if (arg == "--send-logs") {
            o.sendLogs = true;
        } else if (arg == "--deep-link") {
            auto text = value("--deep-link");
            if (!text) {
                return result;
            }
            // The link is stored unread, so even an empty one counts as given.
            o.deepLink = *text;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    // This waits until the loop is over because the two options may come in either order: "--room
    // A --play f" is as valid as the reverse. The options are left as parsed; only the error is
    // set.
    if (o.room && !o.play) {
        result.error = "--room needs the game record of --play";
    }
    return result;
}

}  // namespace Tarsel::App
