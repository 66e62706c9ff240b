#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SceneObject;
class World;

// The mesh kinds of a loaded avatar that carry its face.
enum class AvatarMeshKind { Head, Beard, Teeth };

// One skinned mesh of a loaded avatar and its blend-shape weights (0..100).
class AvatarMesh : public Component {
public:
    AvatarMeshKind kind = AvatarMeshKind::Head;
    std::vector<std::string> blendShapes;
    std::vector<float> weights;

    // -1 when the mesh has no blend shape of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    float GetBlendShapeWeight(int index) const;
    // An index outside the mesh's shapes changes nothing.
    void SetBlendShapeWeight(int index, float weight);
};

// The first mesh of `kind` under `model` (inactive parts included), or none.
AvatarMesh* FindAvatarMesh(const SceneObject& model, AvatarMeshKind kind);

// The avatar provider's model loader: it takes an avatar's address and hands back a model with
// the skeleton "Armature" > "Neck" > "Head" > "LeftEye"/"RightEye", the hands "LeftHand" and
// "RightHand", and the head, beard and teeth meshes with the blend shape "mouthOpen". The hosted
// provider is not reachable here, so every address gives the small built-in avatar, named after
// the address.
class AvatarLoader {
public:
    using Imported = std::function<void()>;
    using Loaded = std::function<void(SceneObject& model, const std::string& metaData)>;

    // Builds the model in the current world's active scene; both callbacks run before it returns.
    // An empty address loads nothing.
    static bool Load(const std::string& address, const Imported& imported, const Loaded& loaded);

    // The built-in avatar: a head with eyes 6 cm apart at the height of a standing player, a beard
    // and teeth, and two hands.
    static SceneObject& BuildBuiltInAvatar(const std::string& name);
};

}  // namespace engine
