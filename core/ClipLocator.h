#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Languages.h"
#include "core/RandomGetList.h"
#include "core/ReferencesByLanguage.h"
#include "engine/core/Component.h"

namespace engine {
class AssetBundle;
class AudioClip;
}  // namespace engine

namespace Tarsel {

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// Answers which clip to play for a spoken line's name.
class IClipLocator {
public:
    virtual ~IClipLocator() = default;
    // `specific`: the exact take named, not any take of the same line.
    virtual AudioClipPtr GetClip(const std::string& clipName, bool specific) = 0;
};

class ClipLocatorBase : public engine::Component, public IClipLocator {
public:
    AudioClipPtr GetClip(const std::string& clipName, bool specific) override;
    // Whether some take of the line could be answered (the commentary drops lines it cannot say).
    virtual bool HasClip(const std::string& clipName) const;
};

// A fixed list of clips served by exact name.
class ClipLocator : public ClipLocatorBase {
public:
    std::vector<AudioClipPtr> clipArray;
    std::map<std::string, AudioClipPtr, std::less<>> clips;

    void Start() override;
    AudioClipPtr GetClip(const std::string& clipName, bool specific) override;
    bool HasClip(const std::string& clipName) const override;
};

// One language's pack of spoken clips.
class ClipsArray {
public:
    Languages language = Languages::en;
    std::vector<AudioClipPtr> clips;

    Languages GetLanguage() const { return language; }
    const std::vector<AudioClipPtr>& GetClips() const { return clips; }

    // The pack of the clips under `folder` of a downloaded bundle ("Narrator" holds
    // "Narrator/X-You_Hit-1.wav", the clip "X-You_Hit-1"). None, with the reason in `error`,
    // when the folder holds no clip or a clip does not decode.
    static std::shared_ptr<ClipsArray> FromBundle(const engine::AssetBundle& bundle,
                                                  Languages language, std::string_view folder,
                                                  std::string& error);
};

// Where each language's pack is found among the content.
class TranslatableClipsCatalog {
public:
    std::optional<ReferencesByLanguage> references;

    // None when the table is absent or has no entry for the language.
    std::optional<std::string> GetReferenceByLanguage(Languages language) const;
};

// Serves the pack of the current language: a random take of a line, or the exact take asked.
class ClipLocatorFromBundle : public ClipLocatorBase {
public:
    std::shared_ptr<TranslatableClipsCatalog> dataCatalog;
    // Line (lower case) -> its takes; none until a pack is loaded.
    std::optional<std::map<std::string, RandomGetList<AudioClipPtr>, std::less<>>> clips;
    Languages loadingLanguage = Languages::en;

    void Start() override;
    void LoadClips(Languages language);
    AudioClipPtr GetClip(const std::string& clipName, bool specific) override;
    bool HasClip(const std::string& clipName) const override;

    // The line a clip name belongs to: the lower-cased text before its last "-" (a name without
    // "-" is a line of its own).
    static std::string GroupOf(std::string_view clipName);

private:
    void Fill(const ClipsArray& pack);
};

}  // namespace Tarsel
