/*
 * Builds the course map as a tree of scene objects and wires its components to each other. The
 * frame holds two branches: the scaler with the map and its markers, and the measuring line with
 * its pointer target. Parts are made from the top down, because a child needs its parent, and a
 * link is set once its object exists. Ball markers and the pointer target start switched off.
 */
#include "scenes/CourseMapPanel.h"

#include <array>
#include <string>

#include "course/CourseMap.h"
#include "course/CourseMapLine.h"
#include "course/CourseMapScaler.h"
#include "course/MapItem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarsel::Scenes {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

// The transform comes first, so the square has its size before the image is added. The returned
// image lets callers keep a pointer to it, as the measuring line does.
engine::Image& Picture(engine::SceneObject& object, const engine::Color& color, float size) {
    object.AddComponent<engine::RectTransform>().SetSize(engine::Vector2(size, size));
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// One colour per seat, the local player's marker wearing his seat's.
const std::array<engine::Color, 4> kSeatColors{{
    engine::Color(0.95f, 0.15f, 0.15f, 1.0f),
    engine::Color(0.15f, 0.45f, 0.95f, 1.0f),
    engine::Color(0.98f, 0.85f, 0.1f, 1.0f),
    engine::Color(0.75f, 0.2f, 0.9f, 1.0f),
}};

}  // namespace

CourseMap& BuildCourseMap(engine::SceneObject& panel, int seats, engine::Transform* controller) {
    engine::SceneObject& frame = Child(panel, "CourseMap");
    frame.AddComponent<engine::RectTransform>().SetSize(engine::Vector2(200.0f, 400.0f));
    // Map units are the picture's pixels; on the panel the map is 40 cm wide.
    frame.transform().SetLocalScale(engine::Vector3(0.002f, 0.002f, 0.002f));
    engine::SceneObject& scalerObject = Child(frame, "MapScaler");
    auto& scaler = scalerObject.AddComponent<CourseMapScaler>();
    engine::SceneObject& mapObject = Child(scalerObject, "Map");
    mapObject.AddComponent<engine::RectTransform>().SetSize(engine::Vector2(200.0f, 400.0f));
    mapObject.AddComponent<engine::Image>();
    auto& map = mapObject.AddComponent<CourseMap>();
    // Map and scaler need each other, so the links are set once both exist.
    map.scaler = &scaler;
    scaler.courseMap = &map;

    engine::SceneObject& hole = Child(mapObject, "HoleSprite");
    Picture(hole, engine::Color::white(), 8.0f);
    map.holeSprite = &hole;
    engine::SceneObject& player = Child(mapObject, "PlayerSprite");
    Picture(player, engine::Color::white(), 6.0f);
    map.playerSprite = &player;
    // Balls and nicks grow together, so one seat has the same index in both lists. With seats at 0
    // both stay empty.
    for (int seat = 0; seat < seats; ++seat) {
        engine::SceneObject& ball = Child(mapObject, "Ball" + std::to_string(seat));
        auto& item = ball.AddComponent<MapItem>();
        engine::SceneObject& shadow = Child(ball, "Shadow");
        Picture(shadow, engine::Color(0.0f, 0.0f, 0.0f, 0.4f), 6.0f);
        engine::SceneObject& picture = Child(ball, "Picture");
        // The colours repeat after four seats: seat 5 takes 5 % 4 = 1, blue.
        Picture(picture, kSeatColors[static_cast<std::size_t>(seat) % kSeatColors.size()], 6.0f);
        item.scalingObject = &picture.transform();
        item.shadowObject = &shadow.transform();
        map.balls.emplace_back(&item);
        map.ballNicks.emplace_back(&Child(ball, "Nick").AddComponent<engine::Text>());
        ball.SetActive(false);
    }

    // The measuring line: pressing on the map shows it, the pointer ray on layer 11 moves its end.
    engine::SceneObject& lineObject = Child(frame, "MapLine");
    auto& line = lineObject.AddComponent<CourseMapLine>();
    line.courseMap = &map;
    line.controller = controller;
    engine::SceneObject& stroke = Child(lineObject, "Line");
    line.line = &Picture(stroke, engine::Color::white(), 2.0f);
    // With the pivot in the middle of the left edge, the stroke turns and grows from its starting
    // end instead of from its centre.
    stroke.GetComponent<engine::RectTransform>()->pivot = engine::Vector2(0.0f, 0.5f);
    line.point = &Picture(Child(lineObject, "Point"), engine::Color::white(), 5.0f);
    line.txtDistance = &Child(lineObject, "Distance").AddComponent<engine::Text>();
    map.mapLine = &lineObject;
    engine::SceneObject& activator = Child(frame, "MapLineActivator");
    activator.SetLayer(11);
    auto& pad = activator.AddComponent<engine::BoxCollider>();
    // Covers the whole 200 by 400 frame in map units; at the frame's scale of 0.002 that is 0.4 m
    // by 0.8 m and 2 mm deep.
    pad.SetSize(engine::Vector3(200.0f, 400.0f, 1.0f));
    pad.SetIsTrigger(true);
    line.activator = &activator;
    activator.SetActive(false);
    return map;
}

}  // namespace Tarsel::Scenes
