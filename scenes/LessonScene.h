#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel::Scenes {

// The lesson scene's objects that lesson scripts act on: the teacher and its demonstrations,
// the lesson cameras with their recorded flights, the teacher's voice, all under the scene's
// one LearningReferenceClassContainer.
engine::SceneObject& AddLessonReferences(engine::Scene& scene);

}  // namespace Tarsel::Scenes
