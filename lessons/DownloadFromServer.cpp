/*
 * Fetches the sounds and images that lessons name, one batch at a time.
 * SearchArgumentsAndPutThemOnList builds the batch, StartDownloads runs it, and CheckAllCompleted
 * counts the finished downloads and decides at the last one: either the whole batch is stored and
 * OnDownloadsDone runs, or nothing is stored and OnDownloadsRefused runs. Stored assets are
 * skipped by later batches until ResetDictionary.
 */
#include "lessons/DownloadFromServer.h"

#include "engine/core/Log.h"
#include "lessons/LearningDB.h"

namespace Tarsel {

namespace {

// The handlers are moved out before they run, so one that adds to the same list neither disturbs
// the loop nor gets lost: the addition waits for the next event.
template <class Handlers>
void RunOnce(Handlers& handlers) {
    auto run = std::move(handlers);
    handlers.clear();
    for (auto& handler : run) {
        handler();
    }
}

}  // namespace

DownloadFromServer::DownloadFromServer() {
    RequestResources();
}

void DownloadFromServer::RequestResources() {
    // Reset before the request, so that a failure answered at once is not overwritten.
    listFailed_ = false;
    LearningDB::GetAllResources([this](const Response& response, const ResourceList& list) {
        if (!response.IsOk()) {
            engine::Log::Error("Lesson resource list: " + response.message + " " +
                               response.details);
            listFailed_ = true;
            return;
        }
        _resourceInfoList = list;
        ResourcesReceived();
    });
}

void DownloadFromServer::SetResourceList(ResourceList list) {
    _resourceInfoList = std::move(list);
    ResourcesReceived();
}

void DownloadFromServer::ResourcesReceived() {
    RunOnce(OnResourcesReceived);
}

// With intro already stored, the arguments intro, ball and 5 and a list offering intro and ball,
// this queues ball alone and returns 1. The flag first merely limits the logging to one pass over
// the list.
int DownloadFromServer::SearchArgumentsAndPutThemOnList(const std::vector<std::string>& arguments) {
    _list.clear();
    int count = 0;
    if (!_resourceInfoList) {
        return 0;
    }
    bool first = true;
    for (const std::string& argument : arguments) {
        if (_downloadedDictionary.count(argument) != 0) {
            first = false;
            continue;
        }
        for (const ResourceInfo& row : _resourceInfoList->rows) {
            if (first) {
                engine::Log::Info("Resource url " + row.reference + ", " + row.url);
            }
            if (row.reference == argument) {
                AddDownload(row);
                ++count;
            }
        }
        first = false;
    }
    return count;
}

void DownloadFromServer::AddDownload(const ResourceInfo& row) {
    // The text after the last dot picks the kind: "hit.mp3" becomes an audio clip, "ball.png" a
    // texture, as does whatever is neither mp3 nor aiff. A url without a dot is compared whole.
    const std::size_t dot = row.url.rfind('.');
    const std::string extension = dot == std::string::npos ? row.url : row.url.substr(dot + 1);
    if (extension == "mp3") {
        _list.push_back(std::make_unique<DownloadAudioClipFromURL>(
            row.url, row.reference, DownloadAudioClipFromURL::AudioType::MPEG));
    } else if (extension == "aiff") {
        _list.push_back(std::make_unique<DownloadAudioClipFromURL>(
            row.url, row.reference, DownloadAudioClipFromURL::AudioType::AIFF));
    } else {
        _list.push_back(std::make_unique<DownloadTextureFromURL>(row.url, row.reference));
    }
}

void DownloadFromServer::StartDownloads() {
    _downloadsDone = 0;
    running_ = !_list.empty();
    for (auto& download : _list) {
        download->SubscribeToComplete([this] { CheckAllCompleted(); });
    }
    // Started after every subscription: a download may complete inside its start.
    for (std::size_t i = 0; i < _list.size(); ++i) {
        _list[i]->StartDownload();
    }
}

void DownloadFromServer::CheckAllCompleted() {
    ++_downloadsDone;
    if (_downloadsDone != _list.size()) {
        return;
    }
    // Lowered before the handlers run, so that DownloadsRunning already answers false inside them.
    running_ = false;
    std::string refused;
    for (const auto& download : _list) {
        if (download->Refused()) {
            refused += (refused.empty() ? "" : ", ") + download->AssetName();
        }
    }
    if (!refused.empty()) {
        // A damaged resource is never kept, and a lesson does not start without it.
        engine::Log::Error("Lesson resources refused: " + refused + "; the lesson does not start");
        // One refusal discards the whole batch: its good assets are not stored and will be queued
        // again. The success handlers are dropped so that a later batch cannot start this lesson.
        OnDownloadsDone.clear();
        RunOnce(OnDownloadsRefused);
        return;
    }
    for (const auto& download : _list) {
        // Stored before the handlers run, so the lesson they start finds its assets.
        _downloadedDictionary[download->AssetName()] = download->GetAsset();
    }
    OnDownloadsRefused.clear();
    RunOnce(OnDownloadsDone);
}

void DownloadFromServer::BindEverything(engine::script::LuaEnv& env) const {
    // Binds everything stored, including the assets of earlier lessons.
    for (const auto& [name, asset] : _downloadedDictionary) {
        BindLessonAsset(env, name, asset);
    }
}

}  // namespace Tarsel
