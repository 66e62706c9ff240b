#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tarsel {

// Developer tool: rewrites the asset references of the files copied to `dstDir` from the
// identifiers their metadata files had under `srcDir` to the ones they have under `dstDir`.
// Every identifier is read before any file is written, and each file is rewritten in one pass
// (a destination identifier that is another pair's source is not rewritten again); files are
// replaced through a temporary file and a rename. Nothing outside the two folders is read or
// written, whatever links inside them point at.
class MetaReasign : public engine::Component {
public:
    std::filesystem::path srcDir;
    std::filesystem::path dstDir;
    std::vector<std::string> types{".scene", ".template", ".controller", ".asset", ".mat"};

    // True when every file was rewritten; the failure is logged as an error.
    bool Run();
    // The identifier of a metadata file's second line ("guid: <32 characters>"); the error text
    // ("Meta file error 1" to "Meta file error 4") otherwise.
    static std::optional<std::string> ReadGuid(const std::string& text, std::string& error);

    void Start() override;
};

}  // namespace Tarsel
