#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "lessons/ClassInfo.h"

namespace Tarsel {

class DownloadFromServer;
struct Response;

// Fetches a chosen lesson, downloads the sounds and images its script names and starts the
// lesson game.
class ClassDownloadManager : public SingletonComponent<ClassDownloadManager> {
public:
    // The lesson buttons' entry point.
    void GetClassFromDB(const std::string& classId);
    void GetClassResponse(const Response& response, const ClassInfo& classInfo);
    void ClearDownloadFromServerCache();

    // Every "(...)" of the text, split at commas; repeated values dropped, first kept.
    static std::vector<std::string> GetListOfArguments(const std::string& learning);

    const std::shared_ptr<DownloadFromServer>& downloads() const { return _downloadFromServer; }
    // A lesson is being fetched; a second choice meanwhile is ignored.
    bool Preparing() const { return preparing_; }

private:
    void CheckDownloads(const ClassInfo& classInfo);
    void DownloadAssetsFromServer(const std::vector<std::string>& arguments,
                                  const ClassInfo& classInfo);
    void LoadLearningScene(const ClassInfo& classInfo);

    std::shared_ptr<DownloadFromServer> _downloadFromServer;
    bool preparing_ = false;
    // A lesson's record has been asked for and has not answered yet.
    bool requesting_ = false;
};

}  // namespace Tarsel
