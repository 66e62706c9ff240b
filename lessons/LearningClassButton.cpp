/*
 * Connects a lesson button to its class ID, which serves both as the label's text and as the key
 * that a click passes to ClassDownloadManager.
 */
#include "lessons/LearningClassButton.h"

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "lessons/ClassDownloadManager.h"

namespace Tarsel {

void LearningClassButton::SetClassID(const std::string& s) {
    _classID = s;
    // The ID is kept even without a label, so the click still works.
    if (_label) {
        _label->SetText(s);
    }
}

void LearningClassButton::LoadClass() {
    if (ClassDownloadManager* manager = ClassDownloadManager::instance()) {
        manager->GetClassFromDB(_classID);
    } else {
        engine::Log::Error("No ClassDownloadManager to start the lesson " + _classID);
    }
}

}  // namespace Tarsel
