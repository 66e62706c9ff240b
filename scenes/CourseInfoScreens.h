#pragma once

namespace engine {
class SceneObject;
}

namespace Tarsel::Scenes {

// The course information screens of the menu canvas: one information screen per course (slides
// and the hole card) under the main menu's "CourseInfo" button, which opens the chosen course's,
// and the hole-by-hole screen with one page of hole tiles per course.
void BuildCourseInfoScreens(engine::SceneObject& canvas, engine::SceneObject& mainHome);

}  // namespace Tarsel::Scenes
