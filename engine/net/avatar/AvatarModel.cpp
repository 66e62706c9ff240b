/*
 * Builds a small fixed avatar out of scene objects and gives access to its face meshes. Load
 * creates the hierarchy and hands it to the callbacks within the same call; a caller can then pick
 * a mesh by kind and drive its shapes by index. A failed name lookup gives -1, which the weight
 * accessors accept: reading gives 0 and writing does nothing, so no check is needed in between.
 */
#include "engine/net/avatar/AvatarModel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

int AvatarMesh::GetBlendShapeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float AvatarMesh::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights.size()) ? weights[index] : 0.0f;
}

void AvatarMesh::SetBlendShapeWeight(int index, float weight) {
    if (index >= 0 && index < static_cast<int>(weights.size())) {
        weights[index] = weight;
    }
}

AvatarMesh* FindAvatarMesh(const SceneObject& model, AvatarMeshKind kind) {
    for (AvatarMesh* mesh : model.GetComponentsInChildren<AvatarMesh>(true)) {
        if (mesh->kind == kind) {
            return mesh;
        }
    }
    return nullptr;
}

bool AvatarLoader::Load(const std::string& address, const Imported& imported,
                        const Loaded& loaded) {
    if (address.empty()) {
        return false;
    }
    SceneObject& model = BuildBuiltInAvatar(address);
    // Either callback may be empty; calling an empty std::function would throw
    // std::bad_function_call.
    if (imported) {
        imported();
    }
    if (loaded) {
        loaded(model, "");
    }
    return true;
}

namespace {

SceneObject& Bone(const std::string& name, Transform& parent, const Vector3& localPosition) {
    SceneObject& bone = SceneObject::Create(name, parent);
    bone.transform().SetLocalPosition(localPosition);
    return bone;
}

void AddMesh(SceneObject& object, AvatarMeshKind kind) {
    auto& mesh = object.AddComponent<AvatarMesh>();
    mesh.kind = kind;
    // Both lists need the same length and order, because an index found in blendShapes is used on
    // weights: "mouthOpen" is 1 in both.
    mesh.blendShapes = {"mouthSmile", "mouthOpen"};
    mesh.weights = {0.0f, 0.0f};
}

}  // namespace

SceneObject& AvatarLoader::BuildBuiltInAvatar(const std::string& name) {
    SceneObject& model = SceneObject::Create(name);
    SceneObject& armature = Bone("Armature", model.transform(), Vector3::zero());
    // Positions are relative to the parent, so heights add up along the chain: 1.0 + 0.5 + 0.1
    // puts Head 1.6 above the model, and the eyes, 0.08 higher, at 1.68.
    SceneObject& hips = Bone("Hips", armature.transform(), Vector3(0.0f, 1.0f, 0.0f));
    SceneObject& neck = Bone("Neck", hips.transform(), Vector3(0.0f, 0.5f, 0.0f));
    SceneObject& head = Bone("Head", neck.transform(), Vector3(0.0f, 0.1f, 0.0f));
    Bone("LeftEye", head.transform(), Vector3(-0.03f, 0.08f, 0.09f));
    Bone("RightEye", head.transform(), Vector3(0.03f, 0.08f, 0.09f));
    Bone("LeftHand", hips.transform(), Vector3(-0.3f, -0.1f, 0.2f));
    Bone("RightHand", hips.transform(), Vector3(0.3f, -0.1f, 0.2f));
    AddMesh(Bone("HeadMesh", model.transform(), Vector3::zero()), AvatarMeshKind::Head);
    AddMesh(Bone("BeardMesh", model.transform(), Vector3::zero()), AvatarMeshKind::Beard);
    AddMesh(Bone("TeethMesh", model.transform(), Vector3::zero()), AvatarMeshKind::Teeth);
    return model;
}

}  // namespace engine
