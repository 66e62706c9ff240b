#pragma once

#include <string>

namespace Tarsel {

// The outcome of a web call. Callers tell the kinds of failure apart by `message`; the kind
// itself is not kept.
struct Response {
    enum class Status { Ok = 0, Error = 1 };
    enum class ErrorType { None = 0, ServiceError = 1, UnknownError = 2, ConnectionError = 3 };

    Status status = Status::Ok;
    // Ok: the reply's "msg" text. Error: the message of the error kind.
    std::string message;
    // Error: what went wrong.
    std::string details;

    // For callers that answer from local data.
    static Response CreateResponseOK() { return Response{}; }

    bool IsOk() const { return status == Status::Ok; }
};

}  // namespace Tarsel
