/*
 * Runs a real server inside the test process, on a temporary folder, and talks to it over HTTP.
 * SetUp makes the folder and starts the server, which reads its clocks from the fixture and logs
 * into it through callbacks that hold this; the fixture must therefore outlive the server. Call
 * and CallAux pass through CallWithKey and Post to Read, which turns an HTTP result into a Reply.
 * Keys and form bodies are computed here without the server's code, so a mistake on one side shows
 * as a mismatch.
 */
#include "tests/server/ServerFixture.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace servertest {

// The text must contain {0}: without it find returns npos and replace throws std::out_of_range.
// Only the first {0} is replaced. The ticks are hashed and also appended in clear, so kNow gives
// 40 hex characters followed by 18 digits.
std::string MakeKey(const std::string& provingText, std::int64_t ticks) {
    std::string text = provingText;
    const std::string digits = std::to_string(ticks);
    text.replace(text.find("{0}"), 3, digits);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0xa9 gives 10 and 9, written "a9".
        key += kHex[digest[i] >> 4];
        key += kHex[digest[i] & 15];
    }
    return key + digits;
}

static std::string Encode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a negative char would make c >> 4 a negative index
    // into kHex. The byte 0xC3 becomes "%C3".
    for (const unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string EncodeForm(const Fields& fields) {
    std::string body;
    // Fields go out in the order given, and a repeated name is sent twice.
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += Encode(name) + "=" + Encode(value);
    }
    return body;
}

void ServerFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "golf-server-test-XXXXXX");
    // mkdtemp writes the unique name over the six X characters in place, so afterwards pattern
    // holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    dataDir = pattern;
    StartServer();
}

void ServerFixture::TearDown() {
    // The server goes first, because it still uses the folder and the fixture's members. Errors in
    // removing the folder are swallowed so that cleaning up cannot fail a test.
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void ServerFixture::StartServer() {
    golfserver::ServerConfig config{dataDir, kProvingText};
    // The clock members are atomic because a test may change them while the server runs and reads
    // them.
    config.clock = [this] { return now.load(); };
    config.http = httpLimits;
    config.connectionClock = [this] {
        return std::chrono::steady_clock::time_point(
            std::chrono::milliseconds(connectionMs.load()));
    };
    config.log = [this](const std::string& line) {
        // Lines may arrive from server threads while the test is copying the log, so both sides
        // take this lock.
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    };
    server = golfserver::GolfServer::Start(std::move(config));
}

void ServerFixture::RestartServer() {
    server->Stop();
    // StartServer alone would create the new server before the assignment dropped the old one, and
    // both would have the same database open.
    server.reset();
    StartServer();
}

std::int64_t ServerFixture::QueryInt(const std::string& sql) const {
    sqlite3* db = nullptr;
    const auto file = dataDir / golfserver::GolfServer::kDatabaseFile;
    // Opened read-only, a query cannot change the data or create a missing file. SQLite wants the
    // handle closed even when opening failed.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the server's database");
    }
    sqlite3_stmt* stmt = nullptr;
    // This value stays when the statement does not compile or gives no row, so such a query fails
    // the caller's comparison instead of throwing.
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

std::vector<std::string> ServerFixture::LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

Reply ServerFixture::Call(const std::string& service, const Fields& fields) {
    Fields form{{"version", "1.0"}};
    // A "version" among the caller's fields does not replace the one above; it is sent as a second
    // field.
    form.insert(form.end(), fields.begin(), fields.end());
    return CallWithKey("services/" + service + ".php", KeyNow(), form);
}

Reply ServerFixture::CallAux(const std::string& service, const Fields& fields) {
    Fields form{{"version", "1.0"}};
    form.insert(form.end(), fields.begin(), fields.end());
    return CallWithKey("auxservices/" + service + ".php", KeyNow(), form);
}

Reply ServerFixture::CallWithKey(const std::string& path, const std::string& key,
                                 const Fields& fields) {
    // The key goes into the URL unescaped, which works because MakeKey yields only hex letters and
    // digits.
    return Post("/" + path + "?cvk=" + key, EncodeForm(fields));
}

static Reply Read(const httplib::Result& result) {
    Reply reply;
    if (!result) {
        // With no HTTP answer, http stays 0, so ok() is false and the status text carries the
        // cause.
        reply.status = "no answer: " + httplib::to_string(result.error());
        return reply;
    }
    reply.http = result->status;
    reply.body = result->body;
    // The last argument turns parse exceptions off. A body that is not JSON then counts as no
    // object, leaving status and msg empty while http and body are still filled.
    const auto json = nlohmann::json::parse(result->body, nullptr, false);
    if (json.is_object() && json.contains("status") && json["status"].is_string() &&
        json.contains("msg") && json["msg"].is_string()) {
        reply.status = json["status"];
        reply.msg = json["msg"];
    }
    return reply;
}

Reply ServerFixture::Post(const std::string& target, const std::string& body,
                          const std::string& contentType) {
    httplib::Client client("127.0.0.1", server->port());
    // The server's own deadline decides; a slow (sanitizer) build must not time out first.
    client.set_read_timeout(std::chrono::seconds(30));
    return Read(client.Post(target, body, contentType));
}

Reply ServerFixture::Get(const std::string& target) {
    httplib::Client client("127.0.0.1", server->port());
    return Read(client.Get(target));
}

}  // namespace servertest
