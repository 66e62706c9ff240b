/*
 * Sends requests as routines and turns each finished reply into a Response. Request posts a form
 * through DownloadURL, whose callback passes the finished operation to ReadReply and then calls
 * onFinish. ReadReply checks in order for a transport error, a body that is not a JSON object, a
 * refused status and a reader failure; the first one found decides the Error details.
 */
#include "core/GenericService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpOperation.h"

namespace Vantor {

void GenericService::DownloadURL(engine::HttpRequest request,
                                 Tarsel::Services::DownloadCallback onFinish) {
    StartRoutine(Tarsel::Services::Download(std::move(request), std::move(onFinish)));
}

Tarsel::Response GenericService::ReadReply(engine::HttpOperation& reply,
                                           const MessageReader& read) {
    Tarsel::Response response;
    if (!reply.error().empty()) {
        if (engine::Application::isEditor()) {
            engine::Log::Error(Tarsel::Services::LoggableText(reply.error()));
        }
        response.status = Tarsel::Response::Status::Error;
        response.details = reply.error();
        return response;
    }
    const std::string& body = reply.text();
    // Parsed once, for the log line and for the reply.
    const engine::ParsedJson parsed = engine::ParseJson(body);
    engine::Log::Info("Response: " + Tarsel::Services::LoggableBody(body, parsed));
    std::optional<std::string> problem;
    if (body.empty()) {
        problem = "EmptyReplyError: the reply has no body";
    } else if (!parsed) {
        problem = "JsonParseError: " + parsed.error;
    } else if (!parsed.value.is_object()) {
        problem = "ReplyFormatError: the reply is not a JSON object";
    }
    if (!problem) {
        auto status = parsed.value.find("status");
        // The match is exact, so a missing status, a non-string one or "OK" in capitals counts as
        // a refusal.
        const bool accepted = status != parsed.value.end() && status->is_string() &&
                              status->get_ref<const std::string&>() == "ok";
        std::string msg = Tarsel::Services::ReplyMessage(parsed.value);
        if (!accepted) {
            response.status = Tarsel::Response::Status::Error;
            response.details = std::move(msg);
            return response;
        }
        // A msg of "null" skips the reader and still answers Ok, so Request delivers a
        // default-constructed payload.
        if (read && msg != "null") {
            problem = read(msg);
        }
        if (!problem) {
            response.message = std::move(msg);
            return response;
        }
    }
    // Reached by malformed replies and reader failures alone; refusals have already returned
    // without an error line.
    if (engine::Application::isEditor()) {
        engine::Log::Error(Tarsel::Services::LoggableText(*problem));
    }
    response.status = Tarsel::Response::Status::Error;
    response.details = std::move(*problem);
    return response;
}

}  // namespace Vantor
