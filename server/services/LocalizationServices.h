#pragma once

namespace golfserver {

class ServiceRegistry;

// "localizationCreateText": texts reported for translation, kept for the translators. The
// translation files themselves are plain files of the data folder.
class LocalizationServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
