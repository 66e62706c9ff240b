/*
 * Declares the lesson queries as static functions that hold no state of their own. They return
 * nothing: a result reaches the caller through the callback, so code that needs it belongs there.
 */
#pragma once

#include <string>

#include "core/Services.h"
#include "lessons/ClassInfo.h"
#include "lessons/LearningRecords.h"

namespace Tarsel {

// The lesson services, on the main root with 5 retries.
class LearningDB {
public:
    static void GetAllClasses(Services::Callback<ClassList> onFinished);
    static void GetClassData(const std::string& className,
                             Services::Callback<ClassInfo> onFinished);
    static void GetAllResources(Services::Callback<ResourceList> onFinished);
    static void GetResourceURL(const std::string& reference,
                               Services::Callback<std::string> onFinished);
};

}  // namespace Tarsel
