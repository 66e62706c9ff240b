/*
 * Turns a path, a query, a content type and a body into one reply. Dispatch wraps Run, makes
 * refusals of what it throws and logs replies that are not ok. Run checks the key, the service
 * name, the content type and the form in that order, and the first failure ends the request, so a
 * handler runs only behind a good key. A service runs as a reader until it first tries a change;
 * writers_, shared by all requests and guarded by writersMutex_, remembers which ones start as
 * writers.
 */
#include "server/ServiceDispatcher.h"

#include <exception>

#include "server/AsciiText.h"
#include "server/Database.h"
#include "server/DatabaseError.h"
#include "server/Form.h"
#include "server/ServiceRefusal.h"

namespace golfserver {

namespace {

constexpr std::string_view kPhp = ".php";

// Accepts letters, digits, "_" and single inner slashes, as in "achievements/getList". A dot is
// refused, so ".." and a second extension fail here.
bool IsServiceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find("//") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '/';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A logged request text is cut after this many bytes: refusals may repeat what was sent.
constexpr std::size_t kMaxLogged = 300;

// Request text for a log line: control bytes, and every non-ASCII byte of a text that is not
// UTF-8, become '?', so that a request can neither break the line nor its encoding; a long text
// is cut.
std::string Printable(std::string_view text) {
    const std::size_t total = text.size();
    if (total > kMaxLogged) {
        std::size_t keep = kMaxLogged;
        // With a three-byte character at bytes 299 to 301, byte 300 is a continuation byte, so
        // keep drops to 299 and the whole character goes.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
            --keep;  // not inside a UTF-8 sequence
        }
        text = text.substr(0, keep);
    }
    // Checked after the cut: half a character left at the end would make the text invalid and turn
    // all its non-ASCII bytes into "?".
    const bool utf8 = Form::IsUtf8(text);
    std::string line(text);
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && !utf8)) {
            c = '?';
        }
    }
    if (total > text.size()) {
        line += "... (" + std::to_string(total) + " bytes)";
    }
    return line;
}

// Compares the media type without regard to case and lets parameters follow, so "; charset=UTF-8"
// after it passes, while a longer word with the same beginning does not.
bool IsFormContent(std::string_view contentType) {
    constexpr std::string_view kForm = "application/x-www-form-urlencoded";
    if (contentType.size() < kForm.size()) {
        return false;
    }
    if (AsciiText::Lower(std::string(contentType.substr(0, kForm.size()))) != kForm) {
        return false;
    }
    const std::string_view rest = contentType.substr(kForm.size());
    return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

}  // namespace

ServiceDispatcher::ServiceDispatcher(const ServiceRegistry& registry, Database& db, RequestKey key,
                                     LocalTicksClock clock,
                                     std::function<void(const std::string&)> log)
    : registry_(registry),
      db_(db),
      key_(std::move(key)),
      clock_(std::move(clock)),
      log_(std::move(log)) {}

ServiceReply ServiceDispatcher::Dispatch(ServiceRoot root, std::string_view file,
                                         std::string_view query, std::string_view contentType,
                                         std::string_view body) const {
    ServiceReply reply;
    try {
        reply = Run(root, file, query, contentType, body);
    } catch (const ServiceRefusal& refusal) {
        // Refusals thrown by a preparation arrive here; Run catches those of the handler itself.
        reply = ServiceReply::Refusal(refusal.what());
    } catch (const std::exception& failure) {
        // The client learns only "internal error"; the cause goes to the log, if there is one.
        if (log_) {
            log_("golf-server: " + Printable(file) + " failed: " + failure.what());
        }
        reply = ServiceReply::Refusal("internal error");
    }
    if (!reply.IsOk() && log_) {
        const char* folder = root == ServiceRoot::Aux ? "auxservices/" : "services/";
        log_("golf-server: refused " + std::string(folder) + Printable(file) + ": " +
             Printable(reply.msg));
    }
    return reply;
}

ServiceReply ServiceDispatcher::Run(ServiceRoot root, std::string_view file, std::string_view query,
                                    std::string_view contentType, std::string_view body) const {
    // key points into parameters, which therefore has to live until the check is done.
    const auto parameters = Form::Parse(query);
    const std::string* key = parameters ? parameters->Find("cvk") : nullptr;
    if (key == nullptr) {
        return ServiceReply::Refusal("missing request key");
    }
    // One clock reading serves the key check and the handler, so a second run as the writer sees
    // the same time as the first.
    const std::int64_t now = clock_();
    if (auto problem = key_.Check(*key, now)) {
        return ServiceReply::Refusal(*problem);
    }

    // "playerRefresh.php" gives the name "playerRefresh". Without the ending no handler is looked
    // up, and ".php" alone does not count as a name with an ending.
    const bool php = file.size() > kPhp.size() && file.substr(file.size() - kPhp.size()) == kPhp;
    const std::string_view name = php ? file.substr(0, file.size() - kPhp.size()) : file;
    const ServiceHandler* handler =
        php && IsServiceName(name) ? registry_.Find(root, name) : nullptr;
    if (handler == nullptr) {
        // The path arrives decoded: only a well-formed name is worth repeating in a reply or log.
        return ServiceReply::Refusal(IsServiceName(name)
                                         ? "unknown service \"" + std::string(name) + "\""
                                         : std::string("unknown service"));
    }

    if (!IsFormContent(contentType)) {
        return ServiceReply::Refusal(
            "the form must be posted as application/x-www-form-urlencoded");
    }
    auto form = Form::Parse(body);
    if (!form) {
        return ServiceReply::Refusal("malformed form");
    }
    if (!form->Has("version")) {
        return ServiceReply::Refusal("missing field \"version\"");
    }
    // Runs once, even if the handler runs twice. It may change the form, while the handler sees
    // the form as const.
    if (const ServicePreparation* prepare = registry_.FindPreparation(root, name)) {
        (*prepare)(*form);
    }

    ServiceReply reply;
    // May run twice, so each run assigns reply anew. The throw makes the transaction roll back,
    // and the catch below builds the refusal from its text; the status is then "error", whatever
    // word other than "ok" the handler used.
    const auto work = [&](Database& tx) {
        ServiceContext context{*form, tx, now};
        reply = (*handler)(context);
        if (!reply.IsOk()) {
            // A refusal leaves nothing behind.
            throw ServiceRefusal(reply.msg);
        }
    };
    bool writer = false;
    {
        // Held for the look-up only, so services do not wait for each other here. The handler's
        // address can be the key because the registry's map keeps its entries in place.
        std::lock_guard lock(writersMutex_);
        writer = writers_.count(handler) != 0;
    }
    try {
        if (!writer) {
            try {
                db_.ReadTransaction(work);
                return reply;
            } catch (const DatabaseError& e) {
                // Any other database error is a real failure and goes up to Dispatch.
                if (!e.IsReadOnlyRefusal()) {
                    throw;
                }
                // Nothing was changed; the service runs again from the start as the writer.
                std::lock_guard lock(writersMutex_);
                // Two requests may get here for the same service; the second insert changes
                // nothing. The lock ends with this block, before the write transaction starts.
                writers_.insert(handler);
            }
        }
        db_.Transaction(work);
    } catch (const ServiceRefusal& refusal) {
        return ServiceReply::Refusal(refusal.what());
    }
    return reply;
}

}  // namespace golfserver
