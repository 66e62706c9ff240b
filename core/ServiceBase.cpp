#include "core/ServiceBase.h"

#include "engine/core/Log.h"
#include "engine/net/HttpOperation.h"

namespace Tarsel {

void ServiceBase::DownloadURL(engine::HttpRequest request, Services::DownloadCallback onFinish) {
    StartRoutine(Services::Download(std::move(request), std::move(onFinish)));
}

Response ServiceBase::ReadReply(engine::HttpOperation& reply, const JsonReader& read) {
    Response response;
    if (!reply.error().empty()) {
        response.status = Response::Status::Error;
        response.message = "Network error";
        response.details = reply.error();
        return response;
    }
    const std::string& body = reply.text();
    // Parsed once, for the log line and for the reply.
    const engine::ParsedJson parsed = engine::ParseJson(body);
    engine::Log::Info("Received: " + Services::LoggableBody(body, parsed));
    std::optional<std::string> problem;
    if (body.empty()) {
        problem = "EmptyReplyError: the reply has no body";
    } else if (!parsed) {
        problem = "JsonParseError: " + parsed.error;
    } else if (!parsed.value.is_object()) {
        problem = "ReplyFormatError: the reply holds no record";
    } else if (auto error = read(parsed.value)) {
        problem = "PayloadReadError: " + *error;
    }
    if (problem) {
        response.status = Response::Status::Error;
        response.message = "Unknown error";
        response.details = std::move(*problem);
    }
    return response;
}

}  // namespace Tarsel
