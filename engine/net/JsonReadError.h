#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What went wrong while reading a value, and where. Readers stop at the first fault and add their
// path segment on the way out, so the path costs nothing while reading succeeds.
class JsonReadError {
public:
    // Sets the fault ("expected number, found string"); returns false for `return err.Fail(...)`.
    bool Fail(std::string detail);
    bool Expected(std::string_view expected, std::string_view found);

    // Called by a container after its member, element or entry failed; each returns false.
    bool InField(std::string_view name);
    bool InIndex(std::size_t index);
    bool InKey(std::string_view key);

    // "GameInfo.holesInfo[2].par: expected number, found string".
    std::string Message(std::string_view root) const;

    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
    std::vector<std::string> segments_;  // innermost first
};

}  // namespace engine
