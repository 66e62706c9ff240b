/*
 * Runs an httplib server on a background thread and answers requests from replies the test
 * registers by path. Handle turns the httplib request into a LoopbackRequest, logs it and picks a
 * reply, then waits if that reply is held or delayed, and finally fills in the response. The test
 * thread and the server threads meet in State, whose mutex guards the scripts, the log and the
 * release counter; the port and certificate are settled before the constructor returns and only
 * read after that. Shutdown wakes the waiting replies before it stops the server and joins its
 * thread.
 */
#include "kits/LoopbackServer.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <strings.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace golftest {

namespace {

// httplib serves each connection on a pool thread for as long as the connection stays open, so
// the pool has to outnumber the connections a test keeps alive, or requests queue for seconds.
constexpr std::size_t kServerThreads = 32;

// Gives -1 for a character that is no hex digit, which DecodeComponent uses to tell a real escape
// from a stray percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "+" becomes a space and "%41" becomes 4 * 16 + 1 = 65, the letter A. An
// escape that is cut short or malformed, such as "%4" at the end or "%zz", is kept as it stands
// instead of being rejected.
std::string DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits on "&" and "=" before decoding, so an encoded "%26" inside a value does not split it.
// Order and duplicates survive and empty pairs are skipped: "a=1&&b&a=2" gives (a, 1), (b, empty),
// (a, 2).
NameValues ParseUrlEncoded(std::string_view text) {
    NameValues fields;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            fields.emplace_back(DecodeComponent(pair.substr(0, eq)),
                                eq == std::string_view::npos
                                    ? std::string()
                                    : DecodeComponent(pair.substr(eq + 1)));
        }
        if (amp == std::string_view::npos)
            break;
        text.remove_prefix(amp + 1);
    }
    return fields;
}

// The first match wins when a name is repeated. nullopt means the name is absent, while a name
// sent without a value gives an empty string.
std::optional<std::string> Find(const NameValues& values, const std::string& name) {
    for (const auto& [key, value] : values) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

}  // namespace

LoopbackReply LoopbackReply::Text(std::string body, int status) {
    LoopbackReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

LoopbackReply LoopbackReply::Json(std::string body, int status) {
    LoopbackReply reply = Text(std::move(body), status);
    reply.contentType = "application/json";
    return reply;
}

LoopbackReply LoopbackReply::Binary(const std::vector<unsigned char>& body,
                                    std::string contentType) {
    LoopbackReply reply;
    reply.body.assign(body.begin(), body.end());
    reply.contentType = std::move(contentType);
    return reply;
}

LoopbackReply LoopbackReply::Held(LoopbackReply reply) {
    reply.hold = true;
    return reply;
}

LoopbackReply LoopbackReply::Dropped() {
    // The text is never sent, but its length still goes out as the promised body size, so the
    // client can notice that the body is missing.
    LoopbackReply reply = Text("this body never arrives");
    reply.dropConnection = true;
    return reply;
}

std::string LoopbackRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    }
    return {};
}

std::optional<std::string> LoopbackRequest::Field(const std::string& name) const {
    return Find(form, name);
}

std::optional<std::string> LoopbackRequest::Query(const std::string& name) const {
    return Find(query, name);
}

// Shows duplicates that Field hides, since Field returns only the first value of a name.
std::size_t LoopbackRequest::FieldCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(
        form.begin(), form.end(), [&](const auto& field) { return field.first == name; }));
}

// Shared by the test thread and the httplib threads. The members from mutex downwards are read and
// written under that mutex once the server is running; those above it are set up by the
// constructor and Start, except listenEnded, which is atomic because the listening thread sets it.
struct LoopbackServer::State {
    bool https = false;
    TestCertificate certificate;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    // Counts calls to Release. A waiting reply remembers the count it started with and leaves when
    // the count has moved on.
    std::uint64_t releaseGeneration = 0;
    std::size_t held = 0;
    std::map<std::string, LoopbackReply> scripts;
    std::map<std::string, std::deque<LoopbackReply>> onceScripts;
    std::map<std::string, Responder> responders;
    LoopbackReply fallback = LoopbackReply::Text("Not Found", 404);
    std::vector<LoopbackRequest> log;

    void Start();
    void Handle(const httplib::Request& req, httplib::Response& res);
    // Returns false when the server stops while the reply is waiting.
    bool WaitForRelease(const LoopbackReply& reply);
};

void LoopbackServer::State::Start() {
    if (https) {
        // The memory BIOs read the PEM text in place without copying it, so the certificate
        // strings must stay unchanged until both have been parsed.
        std::unique_ptr<BIO, decltype(&BIO_free)> certBio(
            BIO_new_mem_buf(certificate.certificatePem.data(),
                            static_cast<int>(certificate.certificatePem.size())),
            BIO_free);
        std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(
            BIO_new_mem_buf(certificate.privateKeyPem.data(),
                            static_cast<int>(certificate.privateKeyPem.size())),
            BIO_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(
            PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr), X509_free);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
            PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
        if (!cert || !key) {
            throw std::runtime_error("loopback server: unreadable certificate or key");
        }
        // The server context takes its own references.
        server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (!server->is_valid()) {
        throw std::runtime_error("loopback server: could not set up the server");
    }
    // Has to be set before listening starts, because httplib calls this factory once at that point
    // and then owns the pool it returns.
    server->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    // Idle keep-alive connections hold a thread each; let them go soon.
    server->set_keep_alive_timeout(1);
    server->set_keep_alive_max_count(1000);
    // httplib writes headers and body separately; with Nagle's algorithm every reply would wait
    // for the client's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req, res);
    };
    // The pattern matches any path, so httplib does no routing of its own; Handle chooses the
    // reply by path, whatever the method.
    server->Get(".*", handler);
    server->Post(".*", handler);
    server->Put(".*", handler);
    server->Patch(".*", handler);
    server->Delete(".*", handler);
    server->Options(".*", handler);

    // Binding happens here rather than on the new thread, so that the port is known and a failure
    // can be thrown to the caller.
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("loopback server: could not bind a port");
    }
    thread = std::thread([this] {
        server->listen_after_bind();
        // Ends the wait below if listening fails at once; is_running() would then stay false and
        // the loop would spin for good.
        listenEnded = true;
    });
    // stop() only works once the accept loop runs; the socket already listens, so this is short.
    while (!server->is_running() && !listenEnded) {
        std::this_thread::yield();
    }
}

// Compares generations instead of using a flag, so one Release frees the replies waiting now and
// none that come later. If the count is 4, Release makes it 5 and the waiters go; a reply arriving
// afterwards remembers 5 and waits for 6.
bool LoopbackServer::State::WaitForRelease(const LoopbackReply& reply) {
    std::unique_lock lock(mutex);
    std::uint64_t generation = releaseGeneration;
    auto done = [&] { return stopping || releaseGeneration != generation; };
    // Raised under the same lock that took the generation, so a test that sees this reply in
    // heldCount() and then calls Release cannot miss it.
    ++held;
    // A positive delay wins over hold: a reply with both goes out after the delay at the latest.
    // Running out of time counts as a normal release.
    if (reply.delay.count() > 0) {
        released.wait_for(lock, reply.delay, done);
    } else {
        released.wait(lock, done);
    }
    --held;
    return !stopping;
}

void LoopbackServer::State::Handle(const httplib::Request& req, httplib::Response& res) {
    LoopbackRequest request;
    request.method = req.method;
    request.path = req.path;
    request.target = req.target;
    if (std::size_t q = req.target.find('?'); q != std::string::npos) {
        request.query = ParseUrlEncoded(std::string_view(req.target).substr(q + 1));
    }
    for (const auto& [key, value] : req.headers) {
        request.headers.emplace_back(key, value);
    }
    request.body = req.body;
    request.remotePort = req.remote_port;
    // Tests only the start of the value, so a type followed by "; charset=UTF-8" is still parsed
    // as a form.
    if (request.Header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        request.form = ParseUrlEncoded(req.body);
    }

    LoopbackReply reply;
    Responder responder;
    {
        std::lock_guard lock(mutex);
        // Logged before any waiting, so a request whose reply is still held already shows up in
        // requests().
        log.push_back(request);
        // Precedence is once queue, responder, standing script, fallback. A used-up queue stays in
        // the map, hence the check for empty.
        if (auto once = onceScripts.find(request.path);
            once != onceScripts.end() && !once->second.empty()) {
            reply = std::move(once->second.front());
            once->second.pop_front();
        } else if (auto r = responders.find(request.path); r != responders.end()) {
            responder = r->second;
        } else if (auto s = scripts.find(request.path); s != scripts.end()) {
            reply = s->second;
        } else {
            reply = fallback;
        }
    }
    // Runs on a copy and without the lock, so a responder may call back into the server, for
    // example to script the next reply. The mutex is not recursive, so calling it under the lock
    // would deadlock.
    if (responder) {
        reply = responder(request);
    }

    bool stillServing = true;
    if (reply.hold || reply.delay.count() > 0) {
        stillServing = WaitForRelease(reply);
    }
    res.status = reply.status;
    for (const auto& [key, value] : reply.headers) {
        res.set_header(key, value);
    }
    // A reply cut off by shutdown is dropped in the same way. An empty body is announced as one
    // byte, so that there is something left for the provider to fail on.
    if (reply.dropConnection || !stillServing) {
        // httplib closes the connection when a content provider fails, after the headers.
        res.set_content_provider(
            std::max<std::size_t>(reply.body.size(), 1), reply.contentType,
            [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(reply.body, reply.contentType);
}

LoopbackServer::LoopbackServer(Scheme scheme) : state_(std::make_unique<State>()) {
    state_->https = scheme == Scheme::Https;
    if (state_->https) {
        // The certificate must be in place before Start, which builds the TLS server from it.
        state_->certificate = TestCertificate::Generate();
    }
    state_->Start();
}

LoopbackServer::LoopbackServer(TestCertificate certificate) : state_(std::make_unique<State>()) {
    state_->https = true;
    state_->certificate = std::move(certificate);
    state_->Start();
}

// The order matters. The flag is set under the lock so that a reply about to sleep cannot miss the
// wake-up, and the waiters are woken before the join, since the listening thread does not finish
// until its pool threads have.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->released.notify_all();
    state_->server->stop();
    state_->thread.join();
}

int LoopbackServer::port() const {
    return state_->port;
}

bool LoopbackServer::https() const {
    return state_->https;
}

std::string LoopbackServer::Url(const std::string& path) const {
    return (state_->https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
           std::to_string(state_->port) + path;
}

const TestCertificate& LoopbackServer::certificate() const {
    return state_->certificate;
}

void LoopbackServer::Script(const std::string& path, LoopbackReply reply) {
    std::lock_guard lock(state_->mutex);
    // Handle asks responders before scripts, so an old responder would hide the new reply. Replies
    // queued with ScriptOnce stay and are still used first.
    state_->responders.erase(path);
    state_->scripts[path] = std::move(reply);
}

void LoopbackServer::ScriptOnce(const std::string& path, LoopbackReply reply) {
    std::lock_guard lock(state_->mutex);
    state_->onceScripts[path].push_back(std::move(reply));
}

void LoopbackServer::ScriptResponder(const std::string& path, Responder responder) {
    std::lock_guard lock(state_->mutex);
    // Hides a standing script for the path without removing it; a later call to Script replaces
    // both.
    state_->responders[path] = std::move(responder);
}

void LoopbackServer::SetDefault(LoopbackReply reply) {
    std::lock_guard lock(state_->mutex);
    state_->fallback = std::move(reply);
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(state_->mutex);
        // Nothing is saved up: with no reply waiting, the call has no effect on those that come
        // later.
        ++state_->releaseGeneration;
    }
    state_->released.notify_all();
}

std::size_t LoopbackServer::heldCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->held;
}

std::vector<LoopbackRequest> LoopbackServer::requests() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy made under the lock, so the caller can walk through it while new requests are
    // being logged.
    return state_->log;
}

std::vector<LoopbackRequest> LoopbackServer::RequestsTo(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    std::vector<LoopbackRequest> result;
    std::copy_if(state_->log.begin(), state_->log.end(), std::back_inserter(result),
                 [&](const LoopbackRequest& r) { return r.path == path; });
    return result;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->log.size();
}

void LoopbackServer::ClearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
}

}  // namespace golftest
