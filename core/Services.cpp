#include "core/Services.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "core/GameConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/Json.h"

namespace Tarsel {

namespace {

engine::WorldLocal<engine::Ref<Services>> instanceSlot;

constexpr const char* kHidden = "[hidden]";
constexpr const char* kNoRoot = "No service root configured";

engine::Routine AfterAFrame(std::function<void()> then) {
    co_await engine::NextFrame{};
    then();
}

bool HasField(const Services::Form& form, std::string_view name) {
    return std::any_of(form.begin(), form.end(),
                       [name](const auto& field) { return field.first == name; });
}

// Hides the values of secret-looking members; texts that hold JSON (a record in "msg") are
// looked into as well. Returns whether anything was hidden.
bool HideJsonSecrets(engine::Json& value) {
    bool changed = false;
    if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            if (Services::IsSecretName(name) && !member.is_null()) {
                member = kHidden;
                changed = true;
            } else {
                changed = HideJsonSecrets(member) || changed;
            }
        }
    } else if (value.is_array()) {
        for (auto& entry : value) {
            changed = HideJsonSecrets(entry) || changed;
        }
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
            engine::ParsedJson inner = engine::ParseJson(text);
            if (inner && HideJsonSecrets(inner.value)) {
                value = engine::DumpJson(inner.value);
                changed = true;
            }
        }
    }
    return changed;
}

std::string Sha1Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("SHA-1 is not available");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

// Whether the proving text has the placeholder and only doubled braces besides.
bool IsProvingText(std::string_view text) {
    bool placeholder = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "{{" || text.substr(i, 2) == "}}") {
            ++i;
        } else if (text.substr(i, 3) == "{0}") {
            placeholder = true;
            i += 2;
        } else if (text[i] == '{' || text[i] == '}') {
            return false;
        }
    }
    return placeholder;
}

std::optional<std::string> TakeText(const std::string& msg, std::string& out) {
    out = msg;
    return std::nullopt;
}

std::string RootOf(const Services& services, bool aux) {
    if (aux) {
        return services.AuxUrl;
    }
    if (services.UrlIndex < 0 ||
        static_cast<std::size_t>(services.UrlIndex) >= services.Urls.size()) {
        return {};
    }
    return services.Urls[static_cast<std::size_t>(services.UrlIndex)];
}

std::string BuildUrl(const std::string& root, std::string_view api, bool aux) {
    std::string url = root;
    url += aux ? "auxservices/" : "services/";
    url += api;
    url += ".php?cvk=";
    url += Services::GetKey();
    return url;
}

}  // namespace

Response Services::Refused(const Response& reply, std::string details) {
    Response refused = reply;
    refused.status = Response::Status::Error;
    if (Services* services = instance()) {
        refused.message =
            services->errorMessages[static_cast<std::size_t>(Response::ErrorType::UnknownError)];
    }
    refused.details = std::move(details);
    return refused;
}

Services* Services::instance() {
    return instanceSlot->get();
}

void Services::OnCreate() {
    engine::Ref<Services>& registered = *instanceSlot;
    if (!registered) {
        registered = this;
    } else if (registered.get() != this) {
        engine::Destroy(gameObject());
    }
}

void Services::Configure(const GameConfig& config) {
    Urls = config.serviceRoots;
    UrlIndex = config.serviceRootIndex;
    AuxUrl = config.auxServicesRoot;
    localizationUrl = config.translationsRoot;
    SetProvingText(config.provingText);
}

void Services::SetProvingText(std::string provingText) {
    if (!provingText.empty() && !IsProvingText(provingText)) {
        engine::Log::Warning(
            "Services: the proving text needs the placeholder {0} and may hold no other braces "
            "than doubled ones; the services will refuse its request keys");
    }
    provingText_ = std::move(provingText);
}

void Services::RequestBool(Form form, std::string api, Callback<bool> onFinish, int retries) {
    RequestValue<bool>(std::move(form), std::move(api), std::move(onFinish), false, retries,
                       [](const std::string& msg, bool& out) -> std::optional<std::string> {
                           auto value = engine::ParseBool(msg);
                           if (!value) {
                               return "FormatError: " + value.error();
                           }
                           out = *value;
                           return std::nullopt;
                       });
}

void Services::RequestInt(Form form, std::string api, Callback<int> onFinish, int retries) {
    RequestValue<int>(std::move(form), std::move(api), std::move(onFinish), false, retries,
                      [](const std::string& msg, int& out) -> std::optional<std::string> {
                          auto value = engine::ParseInt(msg, engine::Culture::Invariant());
                          if (!value) {
                              return "FormatError: " + value.error();
                          }
                          out = *value;
                          return std::nullopt;
                      });
}

void Services::RequestFloat(Form form, std::string api, Callback<float> onFinish, int retries) {
    RequestValue<float>(std::move(form), std::move(api), std::move(onFinish), false, retries,
                        [](const std::string& msg, float& out) -> std::optional<std::string> {
                            auto value = engine::ParseFloat(msg, engine::Culture::Invariant());
                            if (!value) {
                                return "FormatError: " + value.error();
                            }
                            out = *value;
                            return std::nullopt;
                        });
}

void Services::RequestString(Form form, std::string api, Callback<std::string> onFinish,
                             int retries) {
    RequestValue<std::string>(std::move(form), std::move(api), std::move(onFinish), false, retries,
                              TakeText);
}

void Services::RequestAux(Form form, std::string api, Callback<std::string> onFinish, int retries) {
    RequestValue<std::string>(std::move(form), std::move(api), std::move(onFinish), true, retries,
                              TakeText);
}

void Services::DownloadURL(engine::HttpRequest request, DownloadCallback onFinish) {
    StartRoutine(Download(std::move(request), std::move(onFinish)));
}

engine::Routine Services::Download(engine::HttpRequest request, DownloadCallback onFinish) {
    std::shared_ptr<engine::HttpOperation> operation =
        engine::HttpSystem::Client().Send(std::move(request));
    while (!operation->isDone()) {
        co_await engine::NextFrame{};
    }
    if (onFinish) {
        onFinish(*operation);
    }
    operation->Release();
}

void Services::Attempt(const std::shared_ptr<Call>& call) {
    call->reset();
    if (debugError != Response::ErrorType::None) {
        Fail(call, debugError, "Debug error");
        return;
    }
    if (!HasField(call->form, "version")) {
        call->form.emplace_back("version", engine::Application::version());
    }
    if (provingText_.empty() && !warnedNoProvingText_) {
        warnedNoProvingText_ = true;
        engine::Log::Warning(
            "Services: no proving text configured; the services will refuse the request keys");
    }
    const std::string root = RootOf(*this, call->aux);
    const std::string url = BuildUrl(root, call->api, call->aux);
    if (!call->traced) {
        call->traced = CanShowLog(false);
    }
    if (*call->traced) {
        engine::Log::Info("Request: " + LoggableUrl(url));
        engine::Log::Info("Data: " + LoggableForm(call->form));
    }
    if (root.empty()) {
        // Fails like an unreachable server, in a later frame as every reply does.
        StartRoutine(AfterAFrame([this, call, url] { OnRequestError(call, kNoRoot, url); }));
        return;
    }
    DownloadURL(engine::HttpRequest::Post(url, call->form),
                [this, call, url](engine::HttpOperation& reply) { OnReply(call, reply, url); });
}

void Services::OnReply(const std::shared_ptr<Call>& call, engine::HttpOperation& reply,
                       const std::string& url) {
    if (!reply.error().empty()) {
        OnRequestError(call, reply.error(), url);
        return;
    }
    const std::string& body = reply.text();
    // Parsed once, for the log line and for the reply.
    engine::ParsedJson parsed = engine::ParseJson(body);
    if (call->traced.value_or(CanShowLog(false))) {
        engine::Log::Info("Response: " + std::to_string(reply.statusCode()) + " : " +
                          LoggableBody(body, parsed));
    }
    if (body.empty()) {
        OnUnreadable(call, "EmptyReplyError: the reply has no body", body, parsed);
        return;
    }
    if (!parsed) {
        OnUnreadable(call, "JsonParseError: " + parsed.error, body, parsed);
        return;
    }
    if (!parsed.value.is_object()) {
        OnUnreadable(call, "ReplyFormatError: the reply is not a JSON object", body, parsed);
        return;
    }
    const engine::Json& json = parsed.value;
    auto status = json.find("status");
    const bool accepted = status != json.end() && status->is_string() &&
                          status->get_ref<const std::string&>() == "ok";
    std::string msg = ReplyMessage(json);
    if (!accepted) {
        if (call->retries > 0) {
            engine::Log::Info(debugInEditor ? "Retrying... " + LoggableUrl(url)
                                            : std::string("Retrying..."));
            Resend(call);
            return;
        }
        Fail(call, Response::ErrorType::ServiceError, std::move(msg));
        return;
    }
    if (call->read) {
        if (auto problem = call->read(msg)) {
            OnUnreadable(call, *problem, body, parsed);
            return;
        }
    }
    Response response;
    response.message = std::move(msg);
    Finish(call, response);
}

void Services::OnRequestError(const std::shared_ptr<Call>& call, const std::string& error,
                              const std::string& url) {
    engine::Log::Error(LoggableText(error) + " url: " + LoggableUrl(url));
    if (call->retries > 0) {
        engine::Log::Info("Retrying...");
        Resend(call);
        return;
    }
    Fail(call, Response::ErrorType::ConnectionError, error);
}

void Services::OnUnreadable(const std::shared_ptr<Call>& call, const std::string& description,
                            std::string_view body, const engine::ParsedJson& parsed) {
    engine::Log::Error(LoggableText(description) + " Body: " + LoggableBody(body, parsed));
    if (call->retries >= 1) {
        engine::Log::Info("Retrying...");
        Resend(call);
        return;
    }
    Fail(call, Response::ErrorType::UnknownError, description);
}

void Services::Resend(const std::shared_ptr<Call>& call) {
    // Each failed attempt owns its resend, so failures in the same second never merge.
    Invoke("Request", 1.0f, [this, call] {
        --call->retries;
        Attempt(call);
    });
}

void Services::Fail(const std::shared_ptr<Call>& call, Response::ErrorType kind,
                    std::string details) {
    call->reset();
    Response response;
    response.status = Response::Status::Error;
    const auto index = static_cast<std::size_t>(kind);
    response.message = index < errorMessages.size() ? errorMessages[index] : std::string();
    response.details = std::move(details);
    Finish(call, response);
}

void Services::Finish(const std::shared_ptr<Call>& call, const Response& response) {
    if (call->finish) {
        call->finish(response);
    }
}

std::string Services::ReplyMessage(const engine::Json& reply) {
    auto found = reply.find("msg");
    if (found == reply.end()) {
        return {};
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    return engine::DumpJson(*found);
}

std::string Services::GetAPIURL(std::string_view api, bool aux) {
    return BuildUrl(GetRoot(aux), api, aux);
}

std::string Services::GetRoot(bool aux) {
    Services* services = instance();
    if (services == nullptr) {
        engine::Log::Error("Services: there is no Services component");
        return {};
    }
    std::string root = RootOf(*services, aux);
    if (root.empty()) {
        engine::Log::Error(aux ? "Services: no auxiliary root configured"
                               : "Services: no service root configured at UrlIndex " +
                                     std::to_string(services->UrlIndex));
    }
    return root;
}

std::string Services::GetKey() {
    Services* services = engine::World::TryCurrent() != nullptr ? instance() : nullptr;
    const std::string proving = services != nullptr ? services->provingText_ : std::string();
    return MakeKey(proving, engine::DateTime::Now().Ticks());
}

std::string Services::MakeKey(std::string_view provingText, std::int64_t ticks) {
    const std::string digits = std::to_string(ticks);
    std::string text;
    text.reserve(provingText.size() + digits.size());
    for (std::size_t i = 0; i < provingText.size(); ++i) {
        if (provingText.substr(i, 2) == "{{" || provingText.substr(i, 2) == "}}") {
            text += provingText[i];
            ++i;
        } else if (provingText.substr(i, 3) == "{0}") {
            text += digits;
            i += 2;
        } else {
            text += provingText[i];
        }
    }
    return Sha1Hex(text) + digits;
}

const std::vector<std::pair<std::string_view, std::string_view>>& Services::idiomIds() {
    static const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {"Afrikaans", "af"},  {"Arabic", "ar"},     {"Belarusian", "be"}, {"Bulgarian", "bg"},
        {"Catalan", "ca"},    {"Czech", "cz"},      {"German", "de"},     {"Danish", "dn"},
        {"Greek", "el"},      {"English", "en"},    {"Spanish", "es"},    {"Estonian", "et"},
        {"Basque", "eu"},     {"Finnish", "fi"},    {"Faroese", "fo"},    {"French", "fr"},
        {"Hebrew", "he"},     {"Hungarian", "hu"},  {"Indonesian", "id"}, {"Icelandic", "is"},
        {"Italian", "it"},    {"Japanese", "ja"},   {"Korean", "ko"},     {"Lithuanian", "lt"},
        {"Latvian", "lv"},    {"Dutch", "nl"},      {"Norwegian", "no"},  {"Polish", "pl"},
        {"Portuguese", "pt"}, {"Romanian", "ro"},   {"Russian", "ru"},    {"Slovak", "sk"},
        {"Slovenian", "sl"},  {"Swedish", "sv"},    {"Thai", "th"},       {"Turkish", "tr"},
        {"Ukrainian", "uk"},  {"Vietnamese", "vi"}, {"Chinese", "zh"},
    };
    return table;
}

std::string Services::GetIdiomId() {
    const std::string& language = engine::Application::systemLanguage();
    for (const auto& [name, code] : idiomIds()) {
        if (name == language) {
            return std::string(code);
        }
    }
    return language;
}

bool Services::CanShowLog(bool isError) {
    if (isError) {
        return true;
    }
    Services* services = engine::World::TryCurrent() != nullptr ? instance() : nullptr;
    if (services == nullptr) {
        return false;
    }
    return engine::Application::isEditor() ? services->debugInEditor : services->debugInDevice;
}

bool Services::IsSecretName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"token", "password", "passwd", "pwd", "secret", "key", "session"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string Services::LoggableForm(const Form& form) {
    std::string text;
    for (const auto& [name, value] : form) {
        if (!text.empty()) {
            text += '&';
        }
        text += engine::HttpRequest::Escape(name);
        text += '=';
        text += IsSecretName(name) ? std::string(kHidden) : engine::HttpRequest::Escape(value);
    }
    return text;
}

std::string Services::LoggableBody(std::string_view body) {
    if (!body.empty() && (body.front() == '{' || body.front() == '[')) {
        return LoggableBody(body, engine::ParseJson(body));
    }
    return LoggableText(body);
}

std::string Services::LoggableBody(std::string_view body, const engine::ParsedJson& parsed) {
    if (parsed && (parsed.value.is_object() || parsed.value.is_array())) {
        engine::Json hidden = parsed.value;
        if (HideJsonSecrets(hidden)) {
            return LoggableText(engine::DumpJson(hidden));
        }
    }
    return LoggableText(body);
}

std::string Services::HideSecrets(std::string_view text) {
    static constexpr std::string_view kValueEnd = "&\"' \t\r\n#<>\\,;}]";
    const auto isNameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    };
    const auto lowerAt = [&text](std::size_t at, std::string_view word) {
        if (at + word.size() > text.size()) {
            return false;
        }
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (std::tolower(static_cast<unsigned char>(text[at + k])) != word[k]) {
                return false;
            }
        }
        return true;
    };
    std::string hidden;
    hidden.reserve(text.size() + 16);
    const auto plainValueEnd = [&text](std::size_t from) {
        while (from < text.size() && kValueEnd.find(text[from]) == std::string_view::npos) {
            ++from;
        }
        return from;
    };
    // Writes what stands between the separator at `at` and the value, then the value hidden;
    // `at` moves to the value's last byte.
    const auto hideValue = [&](std::size_t& at, std::size_t start, std::size_t end) {
        if (end > start) {
            hidden.append(text, at + 1, start - at - 1);
            hidden += kHidden;
            at = end - 1;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        hidden += text[i];
        // "Authorization: Bearer <token>" and the like.
        if ((i == 0 || !isNameChar(text[i - 1])) && lowerAt(i, "bearer ")) {
            std::size_t start = i + 7;
            while (start < text.size() && text[start] == ' ') {
                ++start;
            }
            hideValue(i, start, plainValueEnd(start));
            continue;
        }
        if (text[i] != '=' && text[i] != ':') {
            continue;
        }
        // The name before the separator, also when quoted ("name": or \"name\":).
        std::size_t nameEnd = i;
        bool quoted = false;
        if (text[i] == ':' && nameEnd > 0 && text[nameEnd - 1] == '"') {
            quoted = true;
            --nameEnd;
            if (nameEnd > 0 && text[nameEnd - 1] == '\\') {
                --nameEnd;
            }
        }
        std::size_t nameStart = nameEnd;
        while (nameStart > 0 && isNameChar(text[nameStart - 1])) {
            --nameStart;
        }
        const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        if (name.empty() || !((text[i] == '=' && name == "cvk") || IsSecretName(name))) {
            continue;
        }
        std::size_t start = i + 1;
        if (text[i] == ':') {
            while (start < text.size() && text[start] == ' ') {
                ++start;
            }
        }
        std::size_t end = start;
        if (quoted && start < text.size() && (text[start] == '{' || text[start] == '[')) {
            // A record's members are looked at one by one.
            continue;
        }
        if (text.substr(start).starts_with("\\\"")) {
            // A quoted value inside JSON text held in a string: up to the next escaped quote.
            start += 2;
            end = text.find("\\\"", start);
            end = end == std::string_view::npos ? text.size() : end;
        } else if (start < text.size() && text[start] == '"') {
            ++start;
            end = start;
            while (end < text.size() && text[end] != '"') {
                end += text[end] == '\\' ? 2 : 1;
            }
            end = std::min(end, text.size());
        } else {
            end = plainValueEnd(start);
        }
        hideValue(i, start, end);
    }
    // The proving text itself, wherever some code wrote it out.
    Services* services = engine::World::TryCurrent() != nullptr ? instance() : nullptr;
    if (services != nullptr && services->provingText_.size() >= 8) {
        for (std::size_t at = hidden.find(services->provingText_); at != std::string::npos;
             at = hidden.find(services->provingText_, at + std::strlen(kHidden))) {
            hidden.replace(at, services->provingText_.size(), kHidden);
        }
    }
    return hidden;
}

std::string Services::LoggableText(std::string_view text) {
    // Secrets first, so that the cut below cannot leave half of one behind.
    const std::string hidden = HideSecrets(text);
    // A huge reply would otherwise be copied into the log at every attempt.
    const std::size_t total = hidden.size();
    std::size_t keep = total;
    if (total > kMaxLoggedBody) {
        keep = engine::utf8::BoundaryAtOrBefore(hidden, kMaxLoggedBody);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(keep + 32);
    const auto escape = [&](unsigned char byte) {
        line += "\\x";
        line += kHex[byte >> 4];
        line += kHex[byte & 0x0f];
    };
    for (std::size_t i = 0; i < keep;) {
        const auto byte = static_cast<unsigned char>(hidden[i]);
        if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            escape(byte);
        } else if (byte < 0x80) {
            line += static_cast<char>(byte);
        } else {
            // A whole UTF-8 sequence passes, but not the C1 controls (U+0080..U+009F), which
            // some terminals obey like escapes.
            const std::size_t length =
                engine::utf8::SequenceLength(std::string_view(hidden).substr(0, keep), i);
            const bool whole = length != 0;
            const bool c1 =
                byte == 0xC2 && whole && static_cast<unsigned char>(hidden[i + 1]) < 0xA0;
            if (!whole || c1) {
                escape(byte);
            } else {
                line.append(hidden, i, length);
                i += length;
                continue;
            }
        }
        ++i;
    }
    if (keep < total) {
        line += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return line;
}

std::string Services::LoggableUrl(std::string_view url) {
    // A root may carry a user name and password ("https://user:pass@host/").
    std::string head;
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        const std::size_t hostStart = scheme + 3;
        const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
        const std::size_t at = url.substr(0, hostEnd).rfind('@');
        if (at != std::string_view::npos && at >= hostStart) {
            head = std::string(url.substr(0, hostStart)) + kHidden;
            url.remove_prefix(at);
        }
    }
    // The request key is a credential for as long as the services accept its time.
    const std::size_t query = url.find('?');
    if (query == std::string_view::npos) {
        return head + std::string(url);
    }
    std::string text = head + std::string(url.substr(0, query + 1));
    std::string_view rest = url.substr(query + 1);
    bool first = true;
    while (true) {
        const std::size_t end = rest.find('&');
        std::string_view pair = rest.substr(0, end);
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        if (!first) {
            text += '&';
        }
        first = false;
        if (equals != std::string_view::npos && (name == "cvk" || IsSecretName(name))) {
            text += name;
            text += '=';
            text += kHidden;
        } else {
            text += pair;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest = rest.substr(end + 1);
    }
    return text;
}

}  // namespace Tarsel
