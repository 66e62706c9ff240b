#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Response.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Record.h"

namespace engine {
class HttpOperation;
}

namespace Tarsel {

class GameConfig;

// The client of the game's web services: every call goes through here by service name. It adds
// the app's version to the form, signs the URL with a time-based request key, posts the form,
// waits for the reply in a routine, sends the form again 1 s after a failure while retries
// remain, and hands the caller a Response (and, when asked, the reply read into a record).
// Callbacks always run in a later frame, except for the developer's forced errors.
class Services : public engine::Component {
public:
    using Form = engine::HttpFields;
    template <class T>
    using Callback = std::function<void(const Response&, const T&)>;
    using DownloadCallback = std::function<void(engine::HttpOperation&)>;

    // Service roots ("https://host/path/"; "services/" is appended directly).
    std::vector<std::string> Urls;
    // The entry of Urls used for all main requests.
    int UrlIndex = 1;
    // Root of the auxiliary services (error reports).
    std::string AuxUrl;
    // Root of the translation files.
    std::string localizationUrl;
    // Developer switch: when not None, every request fails at once with this kind.
    Response::ErrorType debugError = Response::ErrorType::None;
    // Request tracing in the editor and on the headset.
    bool debugInEditor = true;
    bool debugInDevice = false;
    // Seconds the ranking tables wait before loading again; the client does not use it.
    int retryTime = 2;
    // The message of each error kind, by its value.
    std::array<std::string, 4> errorMessages{
        "",
        "SERVICE ERROR. PLEASE TRY AGAIN LATER",
        "UNKNOWN ERROR. PLEASE TRY AGAIN LATER",
        "CONNECTION ERROR. PLEASE TRY AGAIN LATER",
    };

    // The first Services created in the current world; a later one removes its own object.
    static Services* instance();
    // An Ok reply whose record a wrapper refused: an unknown error with the reason as details.
    static Response Refused(const Response& reply, std::string details);

    void OnCreate() override;

    // Takes the roots and the proving text from the game's configuration.
    void Configure(const GameConfig& config);
    // The text the request key is made from, with the placeholder {0} for the ticks. It is a
    // secret shared with the services: it is kept here only and never logged.
    void SetProvingText(std::string provingText);
    bool hasProvingText() const { return !provingText_.empty(); }

    // Posts `form` to the service `api`. With parseJSON the reply's "msg" is read into a T by
    // field name ("null" gives T's default); `aux` selects the auxiliary root; `retries` is how
    // many times the form is sent again after a failure. onFinish may be empty.
    template <class T>
    void Request(Form form, std::string api, Callback<T> onFinish, bool parseJSON = false,
                 bool aux = false, int retries = 0);

    // The reply's "msg" converted on the main root: "True"/"False" in any case, a decimal
    // integer, an invariant number ("3.5"), or the text itself. On an error the value is
    // false, 0, 0 or empty; an Ok reply that does not convert counts as an unreadable reply.
    void RequestBool(Form form, std::string api, Callback<bool> onFinish, int retries = 0);
    void RequestInt(Form form, std::string api, Callback<int> onFinish, int retries = 0);
    void RequestFloat(Form form, std::string api, Callback<float> onFinish, int retries = 0);
    void RequestString(Form form, std::string api, Callback<std::string> onFinish, int retries = 0);
    // RequestString on the auxiliary root.
    void RequestAux(Form form, std::string api, Callback<std::string> onFinish, int retries = 0);

    // Sends a prepared request in a routine of this component, calls onFinish when it has
    // finished and then releases it. Nothing is called if the component goes away first.
    void DownloadURL(engine::HttpRequest request, DownloadCallback onFinish);
    // The routine behind DownloadURL, for other components that wait for requests.
    static engine::Routine Download(engine::HttpRequest request, DownloadCallback onFinish);

    // GetRoot(aux) + "services/" (or "auxservices/") + api + ".php?cvk=" + GetKey().
    static std::string GetAPIURL(std::string_view api, bool aux);
    // AuxUrl, or the entry UrlIndex of Urls; empty (and an error logged) when there is none.
    static std::string GetRoot(bool aux);
    // A new request key from the local clock and the proving text.
    static std::string GetKey();
    // SHA-1 of the proving text with the ticks for {0}, as 40 lower-case hex digits, followed
    // by the ticks.
    static std::string MakeKey(std::string_view provingText, std::int64_t ticks);
    // Two-letter code of the device language ("es", "cz"), or the language's English name.
    static std::string GetIdiomId();
    static const std::vector<std::pair<std::string_view, std::string_view>>& idiomIds();
    // Errors always; traces in the editor or on the headset as the switches say.
    static bool CanShowLog(bool isError);

    // A reply's "msg" as text: a JSON text as it is, any other value as JSON ("null" for null),
    // empty when there is none.
    static std::string ReplyMessage(const engine::Json& reply);

    // What logs may show of requests and replies: secret-looking fields hidden, bodies cut
    // after kMaxLoggedBody characters.
    static constexpr std::size_t kMaxLoggedBody = 4096;
    static bool IsSecretName(std::string_view name);
    static std::string LoggableForm(const Form& form);
    static std::string LoggableBody(std::string_view body);
    // As above, from the body's one parse (the reply is not parsed again to be logged).
    static std::string LoggableBody(std::string_view body, const engine::ParsedJson& parsed);
    static std::string LoggableUrl(std::string_view url);
    // Text from outside as one safe log line: the values of the request key and of
    // secret-looking "name=value" pairs hidden wherever they appear, cut after kMaxLoggedBody
    // bytes, and control bytes, terminal controls and bytes that are not UTF-8 written as
    // escapes ("\n", "\x1b"), so that it can neither start a forged line nor drive a terminal.
    static std::string LoggableText(std::string_view text);
    // The text with the values of the request key and of secret-looking pairs ("name=value",
    // "name: value", JSON members, also inside JSON held in a string), bearer tokens and the
    // proving text replaced by "[hidden]"; nothing else is changed (line breaks stay).
    static std::string HideSecrets(std::string_view text);

private:
    // One request across all its attempts. The payload hooks are set by the typed front ends.
    struct Call {
        Form form;
        std::string api;
        bool parseJSON = false;
        bool aux = false;
        int retries = 0;
        // Whether the call is traced, taken from the switches at its first attempt: a caller
        // that switches tracing off around its call keeps it off for the resends too.
        std::optional<bool> traced;
        // Puts the payload back to its default (a new attempt, or an attempt that failed).
        std::function<void()> reset;
        // Reads an accepted reply's "msg"; what went wrong when it cannot.
        std::function<std::optional<std::string>(const std::string& msg)> read;
        // Hands the response and the payload to the caller.
        std::function<void(const Response&)> finish;
    };

    void Attempt(const std::shared_ptr<Call>& call);
    void OnReply(const std::shared_ptr<Call>& call, engine::HttpOperation& reply,
                 const std::string& url);
    void OnRequestError(const std::shared_ptr<Call>& call, const std::string& error,
                        const std::string& url);
    void OnUnreadable(const std::shared_ptr<Call>& call, const std::string& description,
                      std::string_view body, const engine::ParsedJson& parsed);
    void Resend(const std::shared_ptr<Call>& call);
    void Fail(const std::shared_ptr<Call>& call, Response::ErrorType kind, std::string details);
    static void Finish(const std::shared_ptr<Call>& call, const Response& response);

    template <class T>
    void RequestValue(Form form, std::string api, Callback<T> onFinish, bool aux, int retries,
                      std::function<std::optional<std::string>(const std::string&, T&)> convert);

    std::string provingText_;
    bool warnedNoProvingText_ = false;
};

template <class T>
void Services::Request(Form form, std::string api, Callback<T> onFinish, bool parseJSON, bool aux,
                       int retries) {
    auto call = std::make_shared<Call>();
    call->form = std::move(form);
    call->api = std::move(api);
    call->parseJSON = parseJSON;
    call->aux = aux;
    call->retries = retries;
    auto payload = std::make_shared<T>();
    call->reset = [payload] { *payload = T{}; };
    if (parseJSON) {
        call->read = [payload](const std::string& msg) -> std::optional<std::string> {
            if (msg == "null") {
                return std::nullopt;
            }
            if (auto error = engine::FromJsonText(msg, *payload)) {
                return "PayloadReadError: " + *error;
            }
            return std::nullopt;
        };
    }
    if (onFinish) {
        call->finish = [payload, onFinish = std::move(onFinish)](const Response& response) {
            onFinish(response, *payload);
        };
    }
    Attempt(call);
}

template <class T>
void Services::RequestValue(
    Form form, std::string api, Callback<T> onFinish, bool aux, int retries,
    std::function<std::optional<std::string>(const std::string&, T&)> convert) {
    auto call = std::make_shared<Call>();
    call->form = std::move(form);
    call->api = std::move(api);
    call->aux = aux;
    call->retries = retries;
    auto value = std::make_shared<T>();
    call->reset = [value] { *value = T{}; };
    call->read = [value, convert = std::move(convert)](const std::string& msg) {
        return convert(msg, *value);
    };
    if (onFinish) {
        call->finish = [value, onFinish = std::move(onFinish)](const Response& response) {
            onFinish(response, *value);
        };
    }
    Attempt(call);
}

}  // namespace Tarsel
