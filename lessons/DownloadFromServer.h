#pragma once

#include <map>
#include <string>

namespace Tarsel {

// Holds the resources downloaded for the lessons, by reference name.
class DownloadFromServer {
public:
    void ResetDictionary() { downloaded_.clear(); }
    bool Has(const std::string& reference) const { return downloaded_.count(reference) != 0; }

private:
    std::map<std::string, std::string> downloaded_;
};

}  // namespace Tarsel
