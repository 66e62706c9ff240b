/*
 * Joins the two test fields with a dot and calls back before returning; if either is empty, the
 * answer is a failure with code 1.
 */
#include "platform/DeepLinkDummy.h"

namespace Tarsel::Platform {

void DeepLinkDummy::RetrieveLinkData(LinkCallback onCompleted) {
    if (!onCompleted) {
        return;
    }
    Message<std::string> answer;
    if (testAPI.empty() || testLink.empty()) {
        answer.OK = false;
        answer.errorCode = 1;
        answer.errorMessage = "No deep link";
    } else {
        answer.data = testAPI + "." + testLink;
    }
    onCompleted(answer);
}

}  // namespace Tarsel::Platform
