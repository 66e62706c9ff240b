/*
 * Takes a chosen lesson from its id to a running game. The record's answer goes to CheckDownloads,
 * which waits for the resource list if needed; DownloadAssetsFromServer then fetches the missing
 * assets and LoadLearningScene starts the game. Two flags keep this to one lesson at a time:
 * requesting_ covers the wait for the record, preparing_ the time from there until the game starts
 * or the batch is refused. The DownloadFromServer object is reused between lessons and shared with
 * the game.
 */
#include "lessons/ClassDownloadManager.h"

#include <algorithm>
#include <regex>

#include "core/Response.h"
#include "engine/core/Log.h"
#include "lessons/DownloadFromServer.h"
#include "lessons/LearningDB.h"
#include "round/GameInfoLearning.h"
#include "round/GolfManager.h"

namespace Tarsel {

void ClassDownloadManager::GetClassFromDB(const std::string& classId) {
    // A choice made while the last one's record is still on its way is refused at once: two
    // records answered in either order would otherwise both reach the downloads.
    if (requesting_) {
        engine::Log::Warning("A lesson is already being prepared; " + classId + " is ignored");
        return;
    }
    requesting_ = true;
    LearningDB::GetClassData(classId, [this](const Response& response, const ClassInfo& info) {
        // Cleared first, and for failures too; otherwise one failed request would block every
        // later choice.
        requesting_ = false;
        GetClassResponse(response, info);
    });
}

void ClassDownloadManager::GetClassResponse(const Response& response, const ClassInfo& classInfo) {
    if (!response.IsOk()) {
        engine::Log::Error("Lesson request failed: " + response.message + " " + response.details);
        return;
    }
    CheckDownloads(classInfo);
}

void ClassDownloadManager::ClearDownloadFromServerCache() {
    if (_downloadFromServer) {
        _downloadFromServer->ResetDictionary();
    }
}

// For "Play(intro,ball) Show(ball)" the result is intro, ball. Nothing here tells asset names from
// other arguments; SearchArgumentsAndPutThemOnList later picks those the resource list offers.
std::vector<std::string> ClassDownloadManager::GetListOfArguments(const std::string& learning) {
    static const std::regex kArguments(R"(\(([^)]*)\))");
    std::vector<std::string> arguments;
    for (auto it = std::sregex_iterator(learning.begin(), learning.end(), kArguments);
         it != std::sregex_iterator(); ++it) {
        std::string match = it->str();
        // Two characters are a bare "()", which names nothing.
        if (match.size() < 3) {
            continue;
        }
        std::erase(match, '(');
        std::erase(match, ')');
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = match.find(',', start);
            std::string piece =
                match.substr(start, comma == std::string::npos ? comma : comma - start);
            if (std::find(arguments.begin(), arguments.end(), piece) == arguments.end()) {
                arguments.push_back(std::move(piece));
            }
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    return arguments;
}

void ClassDownloadManager::CheckDownloads(const ClassInfo& classInfo) {
    if (_downloadFromServer && _downloadFromServer->ResourceListFailed()) {
        // Without the list no lesson could ever start: ask again, for this choice only.
        _downloadFromServer->OnResourcesReceived.clear();
        preparing_ = false;
        _downloadFromServer->RequestResources();
    }
    if (preparing_) {
        // Two choices sharing one batch would start the lesson twice, with half its assets.
        engine::Log::Warning("A lesson is already being prepared; " + classInfo.classname +
                             " is ignored");
        return;
    }
    if (!_downloadFromServer) {
        _downloadFromServer = std::make_shared<DownloadFromServer>();
    }
    preparing_ = true;
    std::vector<std::string> arguments = GetListOfArguments(classInfo.learning);
    // If the list is already here, its handlers have run, and one queued now would wait in vain.
    if (_downloadFromServer->HasResourceList()) {
        DownloadAssetsFromServer(arguments, classInfo);
        return;
    }
    engine::Ref<ClassDownloadManager> self(this);
    // The handler holds copies of its data and tests its Ref before use, since the shared
    // DownloadFromServer can outlive this component.
    _downloadFromServer->OnResourcesReceived.push_back([self, arguments, classInfo] {
        if (self) {
            self->DownloadAssetsFromServer(arguments, classInfo);
        }
    });
}

void ClassDownloadManager::DownloadAssetsFromServer(const std::vector<std::string>& arguments,
                                                    const ClassInfo& classInfo) {
    DownloadFromServer& downloads = *_downloadFromServer;
    // Zero means there is nothing to fetch. StartDownloads would call no handler for an empty
    // batch, so the lesson starts directly.
    if (downloads.SearchArgumentsAndPutThemOnList(arguments) == 0) {
        LoadLearningScene(classInfo);
        return;
    }
    engine::Ref<ClassDownloadManager> self(this);
    downloads.OnDownloadsDone.push_back([self, classInfo] {
        if (self) {
            self->LoadLearningScene(classInfo);
        }
    });
    // Releases the flag so that another lesson can be chosen; on success LoadLearningScene does
    // this.
    downloads.OnDownloadsRefused.push_back([self] {
        if (self) {
            self->preparing_ = false;
        }
    });
    // Comes last because a download may finish inside its start, and the handlers must be in place
    // by then.
    downloads.StartDownloads();
}

void ClassDownloadManager::LoadLearningScene(const ClassInfo& classInfo) {
    preparing_ = false;
    auto game = std::make_shared<GameInfoLearning>();
    game->scoreType = ScoreType::Learning;
    game->gameMode = GameMode::Learning;
    game->scene = "Learning";
    HolesInfo hole;
    hole.name = "Learning";
    hole.holeNum = 0;
    hole.par = 100;
    hole.handicap = 4;
    hole.distanceWomen = 500;
    hole.distanceMen = 500;
    game->holesInfo = {hole};
    game->classInfo = classInfo;
    // Shared ownership keeps the downloaded assets alive for the game even if this component goes.
    game->downloadedFromServer = _downloadFromServer;
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(game);
    } else {
        engine::Log::Error("No GolfManager to start the lesson " + classInfo.classname);
    }
}

}  // namespace Tarsel
