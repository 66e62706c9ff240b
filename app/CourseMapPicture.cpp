/*
 * Paints a course map into an image in memory and saves it as a PNG. Later drawing covers earlier
 * drawing, so the order carries meaning: background, ground from widest to narrowest lie, then
 * flag, player and balls. The ground comes from the colliders in the scene, while the markers come
 * from the map object's own sprites. Both are held in map units and go through Px and Py to become
 * pixels; marker sizes and label offsets are given directly in pixels.
 */
#include "app/CourseMapPicture.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>

#include "course/CourseMap.h"
#include "course/MapItem.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarsel::App {

namespace {

// These deleters let unique_ptr release the cairo objects on every way out of the writing
// function.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct Ground {
    const char* tag;
    double r, g, b;
};
// Widest first, so that the narrower lies are drawn over the wider ones.
constexpr Ground kGround[] = {
    {"rough3", 0.20, 0.42, 0.18}, {"rough2", 0.30, 0.56, 0.25}, {"rough1", 0.40, 0.70, 0.32},
    {"bunker", 0.90, 0.84, 0.60}, {"water", 0.20, 0.45, 0.85},  {"tee", 0.55, 0.80, 0.45},
    {"green", 0.50, 0.88, 0.50},
};

// Px and Py put the map's centre in the middle of the picture. With half sizes of 100 and 200 and
// 2 pixels per unit, x = -100 lands at 0 and x = 0 at 200.
double Px(double x) {
    return (x + CourseMap::kHalfWidth) * kCourseMapPixels;
}
// Map y grows upwards but picture y grows downwards, so y is subtracted: y = 200 lands at row 0
// and y = -200 at row 800.
double Py(double y) {
    return (CourseMap::kHalfHeight - y) * kCourseMapPixels;
}

void DrawGround(cairo_t* cr, const CourseMap& map) {
    const auto colliders = engine::FindObjectsOfType<engine::Collider>();
    // The tags form the outer loop so that all surfaces of one kind are painted before the next
    // kind. With the loops swapped, the order of the colliders would decide what covers what.
    for (const Ground& ground : kGround) {
        for (const engine::Collider* collider : colliders) {
            if (collider->gameObject().tag() != ground.tag) {
                continue;
            }
            const engine::Bounds b = collider->bounds();
            const engine::Vector3 a = map.WorldToMap(b.min());
            const engine::Vector3 c = map.WorldToMap(b.max());
            cairo_set_source_rgb(cr, ground.r, ground.g, ground.b);
            // A surface is drawn as the rectangle of its bounds. The map may turn a world minimum
            // into a map maximum, so the corners are sorted: x from 30 to -20 starts at pixel 160
            // and is 100 wide. The top edge is the larger y.
            cairo_rectangle(cr, Px(std::min(a.x, c.x)), Py(std::max(a.y, c.y)),
                            std::fabs(c.x - a.x) * kCourseMapPixels,
                            std::fabs(c.y - a.y) * kCourseMapPixels);
            cairo_fill(cr);
            if (std::string(ground.tag) == "rough3") {
                // The hole's outline.
                cairo_set_source_rgb(cr, 0.05, 0.15, 0.05);
                cairo_set_line_width(cr, 2.0);
                // cairo_fill has used up the path, so the rectangle is laid again for the outline.
                cairo_rectangle(cr, Px(std::min(a.x, c.x)), Py(std::max(a.y, c.y)),
                                std::fabs(c.x - a.x) * kCourseMapPixels,
                                std::fabs(c.y - a.y) * kCourseMapPixels);
                cairo_stroke(cr);
            }
        }
    }
}

engine::Color ImageColor(const engine::SceneObject& object) {
    const auto* image = object.GetComponent<engine::Image>();
    return image != nullptr ? image->color() : engine::Color::white();
}

void Disc(cairo_t* cr, const engine::Vector3& p, double radius, const engine::Color& c) {
    // A black disc 1.5 pixels larger goes down first, and what stays visible of it is the marker's
    // rim.
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_arc(cr, Px(p.x), Py(p.y), radius + 1.5, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_arc(cr, Px(p.x), Py(p.y), radius, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
}

void DrawMarkers(cairo_t* cr, const CourseMap& map) {
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12.0);
    if (map.holeSprite && map.holeSprite->activeSelf()) {
        // The flag: a pin and its pennant over the cup.
        const engine::Vector3 h = map.holeSprite->transform().localPosition();
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_arc(cr, Px(h.x), Py(h.y), 3.0, 0.0, 2.0 * M_PI);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, Px(h.x), Py(h.y));
        // Subtracting from the pixel row moves up the picture: the pin rises 18 pixels, and the
        // white pennant hangs from its top, 10 pixels wide and 8 high.
        cairo_line_to(cr, Px(h.x), Py(h.y) - 18.0);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_move_to(cr, Px(h.x), Py(h.y) - 18.0);
        cairo_line_to(cr, Px(h.x) + 10.0, Py(h.y) - 14.0);
        cairo_line_to(cr, Px(h.x), Py(h.y) - 10.0);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (map.playerSprite && map.playerSprite->activeSelf()) {
        const engine::Vector3 p = map.playerSprite->transform().localPosition();
        const engine::Color c = ImageColor(*map.playerSprite);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_rectangle(cr, Px(p.x) - 5.0, Py(p.y) - 5.0, 10.0, 10.0);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, Px(p.x) - 3.5, Py(p.y) - 3.5, 7.0, 7.0);
        cairo_fill(cr);
    }
    for (std::size_t i = 0; i < map.balls.size(); ++i) {
        const MapItem* ball = map.balls[i].get();
        if (ball == nullptr || !ball->gameObject().activeSelf()) {
            continue;
        }
        const engine::Vector3 p = ball->transform().localPosition();
        Disc(cr, p, 5.0, ball->GetColor());
        // Labels match balls by index. The list may be shorter or have empty entries; such a ball
        // is drawn without a label.
        if (i < map.ballNicks.size() && map.ballNicks[i]) {
            cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
            cairo_move_to(cr, Px(p.x) + 8.0, Py(p.y) - 8.0);
            cairo_show_text(cr, map.ballNicks[i]->text().c_str());
        }
    }
}

}  // namespace

bool WriteCourseMapPng(const CourseMap& map, const std::string& path) {
    const int width = static_cast<int>(2.0 * CourseMap::kHalfWidth * kCourseMapPixels);
    const int height = static_cast<int>(2.0 * CourseMap::kHalfHeight * kCourseMapPixels);
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failed creation through an object in an error state, not a null pointer.
    // Drawing on it does nothing, and the status at the end turns into false.
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.12, 0.25, 0.12);
    cairo_paint(cr);
    DrawGround(cr, map);
    DrawMarkers(cr, map);
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace Tarsel::App
