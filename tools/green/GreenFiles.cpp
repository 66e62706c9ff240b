/*
 * Exports a generated green in two forms: its mesh as OBJ text in world space, and a top view
 * painted with cairo and saved as PNG. The picture is built in layers on one context, from
 * background and overlay through contours and arrows to the hole and player markers, so later
 * layers cover earlier ones. Contours and arrows share one copy of the corner heights. Grid rows
 * and world z grow upwards while cairo's y grows downwards, so the layers subtract their vertical
 * position from the picture height.
 */
#include "tools/green/GreenFiles.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace Tarsel::Tools {

namespace {

// Side of one grid cell in the picture: a grid of 20 by 10 cells gives 640 by 320 pixels.
constexpr double kCellPixels = 32.0;
// Measured in the mesh's local heights, since the contours use the vertices before the terrain's
// transform.
constexpr double kContourStep = 0.02;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Heights of the grid's corners (the first vertices of the mesh), row by row.
class Heights {
public:
    // Each direction has one more corner than cells: 4 by 3 cells give 5 by 4 corners, so the
    // first 20 vertices are read and later ones ignored.
    explicit Heights(const ProceduralTerrain& terrain)
        : columns_(terrain.size.x + 1), rows_(terrain.size.y + 1) {
        const auto& vertices = terrain.mesh()->vertices();
        for (int k = 0; k < columns_ * rows_ && k < static_cast<int>(vertices.size()); ++k) {
            heights_.push_back(vertices[static_cast<std::size_t>(k)].y);
        }
        // A mesh with fewer vertices than corners is filled up with height 0, which keeps At in
        // range for every corner of the grid.
        heights_.resize(static_cast<std::size_t>(columns_ * rows_), 0.0f);
    }
    // Takes i from 0 to size.x and j from 0 to size.y, unchecked. With 5 columns, corner (2, 3) is
    // entry 3 * 5 + 2 = 17.
    float At(int i, int j) const { return heights_[static_cast<std::size_t>(j * columns_ + i)]; }

private:
    int columns_;
    int rows_;
    std::vector<float> heights_;
};

void DrawOverlay(cairo_t* cr, const ProceduralTerrain& terrain, double width, double height) {
    // The overlay texture spans the grid (its pixels are sampled like the heights are).
    const int side = terrain.noise.x;
    // Without a complete set of overlay colours the layer is left out and the plain background
    // shows.
    if (side <= 0 || terrain.heightColors.size() < static_cast<std::size_t>(side * side)) {
        return;
    }
    const double pw = width / side;
    const double ph = height / side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const engine::Color& c = terrain.heightColors[static_cast<std::size_t>(y * side + x)];
            // Opacity is doubled and capped, so an alpha of 0.3 is drawn as 0.6 and anything from
            // 0.5 up is opaque.
            cairo_set_source_rgba(cr, c.r, c.g, c.b, std::min(1.0f, c.a * 2.0f));
            // Row 0 lies at the bottom: with a height of 320 and ph of 10 its top edge is at 310.
            // The extra half pixel overlaps the neighbours, so antialiased edges leave no thin
            // gaps between them.
            cairo_rectangle(cr, x * pw, height - (y + 1) * ph, pw + 0.5, ph + 0.5);
            cairo_fill(cr);
        }
    }
}

// Marching squares over the corner heights, one level every kContourStep.
void DrawContours(cairo_t* cr, const ProceduralTerrain& terrain, const Heights& h, double height) {
    // The lowest and highest corner bound the levels worth tracing.
    float lo = h.At(0, 0);
    float hi = lo;
    for (int j = 0; j <= terrain.size.y; ++j) {
        for (int i = 0; i <= terrain.size.x; ++i) {
            lo = std::min(lo, h.At(i, j));
            hi = std::max(hi, h.At(i, j));
        }
    }
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.8);
    cairo_set_line_width(cr, 1.2);
    const auto px = [&](double i, double j) {
        return std::pair<double, double>(i * kCellPixels, height - j * kCellPixels);
    };
    // Starts at the first multiple of the step not below the lowest corner: heights from 0.013 to
    // 0.05 give the levels 0.02 and 0.04. A green at height 0 throughout gets no lines.
    for (double level = std::ceil(lo / kContourStep) * kContourStep; level < hi;
         level += kContourStep) {
        for (int j = 0; j < terrain.size.y; ++j) {
            for (int i = 0; i < terrain.size.x; ++i) {
                // The corners go round the cell, so each one and its successor form an edge, and
                // the modulo below closes the loop.
                const std::array<std::pair<double, double>, 4> corner{
                    {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
                std::vector<std::pair<double, double>> crossings;
                for (std::size_t e = 0; e < 4; ++e) {
                    const auto [ai, aj] = corner[e];
                    const auto [bi, bj] = corner[(e + 1) % 4];
                    const double ha = h.At(static_cast<int>(ai), static_cast<int>(aj));
                    const double hb = h.At(static_cast<int>(bi), static_cast<int>(bj));
                    // A corner exactly on the level counts as above it. Going round the cell, the
                    // side must change an even number of times, so there are 0, 2 or 4 crossings.
                    // Different sides also mean different heights, so the division below never has
                    // a zero divisor.
                    if ((ha < level) != (hb < level)) {
                        // Linear interpolation along the edge: heights 0.01 and 0.05 with level
                        // 0.02 give t = 0.25, a quarter of the way from a to b.
                        const double t = (level - ha) / (hb - ha);
                        crossings.push_back(px(ai + (bi - ai) * t, aj + (bj - aj) * t));
                    }
                }
                // Two crossings make one segment. Four, where opposite corners lie on the same
                // side, are joined in edge order: bottom with right, then top with left.
                for (std::size_t c = 0; c + 1 < crossings.size(); c += 2) {
                    cairo_move_to(cr, crossings[c].first, crossings[c].second);
                    cairo_line_to(cr, crossings[c + 1].first, crossings[c + 1].second);
                }
            }
        }
        // One stroke per level paints its segments together, so the translucent white does not
        // build up where they meet. It also clears the path for the next level.
        cairo_stroke(cr);
    }
}

void DrawSlopeArrows(cairo_t* cr, const ProceduralTerrain& terrain, const Heights& h,
                     double height) {
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.75);
    cairo_set_line_width(cr, 1.5);
    for (int j = 0; j < terrain.size.y; ++j) {
        for (int i = 0; i < terrain.size.x; ++i) {
            // Mean rise across the cell along x, right corners less left ones: 0.04 and 0.06
            // against 0.00 and 0.02 give 0.04. The same is done along z below.
            const double dx =
                (h.At(i + 1, j) + h.At(i + 1, j + 1) - h.At(i, j) - h.At(i, j + 1)) / 2;
            const double dz =
                (h.At(i, j + 1) + h.At(i + 1, j + 1) - h.At(i, j) - h.At(i + 1, j)) / 2;
            const double slope = std::hypot(dx, dz);
            // Nearly level cells get no arrow, which also keeps a zero slope out of the divisions
            // below.
            if (slope < 0.002) {
                continue;
            }
            // Downhill, in picture coordinates (z grows upwards in the picture).
            const double ux = -dx / slope;
            // Downhill along z is -dz, and the flipped picture axis turns the sign back.
            const double uy = dz / slope;
            // Arrows grow with the slope, from about 0.16 of a cell to 0.45. A slope of 0.02 gives
            // 0.27 of a cell, or 8.64 pixels; the cap is reached at 0.05.
            const double length = std::min(0.45, 0.15 + slope * 6.0) * kCellPixels;
            const double cx = (i + 0.5) * kCellPixels;
            const double cy = height - (j + 0.5) * kCellPixels;
            const double tipX = cx + ux * length / 2;
            const double tipY = cy + uy * length / 2;
            cairo_move_to(cr, cx - ux * length / 2, cy - uy * length / 2);
            cairo_line_to(cr, tipX, tipY);
            cairo_move_to(cr, tipX, tipY);
            // The two strokes of the head run back from the tip, about 29 degrees to either side
            // of the shaft and some 6 pixels long.
            cairo_line_to(cr, tipX - (ux * 0.9 - uy * 0.5) * 6, tipY - (uy * 0.9 + ux * 0.5) * 6);
            cairo_move_to(cr, tipX, tipY);
            cairo_line_to(cr, tipX - (ux * 0.9 + uy * 0.5) * 6, tipY - (uy * 0.9 - ux * 0.5) * 6);
            cairo_stroke(cr);
        }
    }
}

void DrawHoles(cairo_t* cr, const ProceduralTerrain& terrain, const PGHoleManager& holes,
               double height) {
    // World positions are mapped back to cells by position and scale alone, so the markers fit
    // only a terrain that is not rotated.
    const engine::Vector3 corner = terrain.transform().position();
    const engine::Vector3 scale = terrain.transform().localScale();
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14.0);
    for (const auto& hole : holes.holes) {
        if (!hole || !hole->gameObject().activeSelf()) {
            continue;
        }
        const engine::Vector3 p = hole->transform().position();
        // With the terrain at x = 10 and a scale of 0.5, a hole at x = 12 is 4 cells in, at pixel
        // 128.
        const double x = (p.x - corner.x) / scale.x * kCellPixels;
        const double y = height - (p.z - corner.z) / scale.z * kCellPixels;
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_arc(cr, x, y, 6.0, 0.0, 2.0 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        // The circle is added again because cairo_fill has cleared the path.
        cairo_arc(cr, x, y, 6.0, 0.0, 2.0 * M_PI);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        // Labels count from 1, so holeId 0 is shown as "1".
        const std::string label = std::to_string(hole->holeId + 1);
        cairo_move_to(cr, x + 9.0, y - 9.0);
        cairo_show_text(cr, label.c_str());
    }
    // The player position is a cell, and the half moves the marker to its centre: cell 3 is drawn
    // at pixel 112.
    const double px = (terrain.playerPosition.x + 0.5) * kCellPixels;
    const double py = height - (terrain.playerPosition.y + 0.5) * kCellPixels;
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_rectangle(cr, px - 5.0, py - 5.0, 10.0, 10.0);
    cairo_fill(cr);
}

}  // namespace

bool WriteGreenObj(const ProceduralTerrain& terrain, const std::string& path) {
    if (!terrain.mesh()) {
        return false;
    }
    // Opening empties an existing file, so the mesh is checked first and a terrain without one
    // leaves that file alone.
    std::ofstream out(path);
    if (!out) {
        return false;
    }
    const engine::Mesh& mesh = *terrain.mesh();
    out << "# generated putting green: " << mesh.vertices().size() << " vertices, "
        << mesh.triangles().size() / 3 << " triangles\n";
    out << "o green\n";
    for (const engine::Vector3& v : mesh.vertices()) {
        const engine::Vector3 w = terrain.transform().TransformPoint(v);
        out << "v " << w.x << ' ' << w.y << ' ' << w.z << '\n';
    }
    for (const engine::Vector2& t : mesh.uv()) {
        out << "vt " << t.x << ' ' << t.y << '\n';
    }
    // OBJ faces are counter-clockwise seen from the front; the game's are clockwise.
    const std::vector<int>& tri = mesh.triangles();
    for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
        // OBJ counts vertices from 1. Together with the swapped last two corners, the triangle 0,
        // 1, 2 becomes face 1, 3, 2.
        const int a = tri[t] + 1;
        const int b = tri[t + 2] + 1;
        const int c = tri[t + 1] + 1;
        // One index serves both position and texture coordinate, so the mesh needs one uv per
        // vertex, in the same order.
        out << "f " << a << '/' << a << ' ' << b << '/' << b << ' ' << c << '/' << c << '\n';
    }
    return static_cast<bool>(out);
}

bool WriteGreenPng(const ProceduralTerrain& terrain, const PGHoleManager& holes,
                   const std::string& path) {
    if (!terrain.mesh()) {
        return false;
    }
    const double width = terrain.size.x * kCellPixels;
    const double height = terrain.size.y * kCellPixels;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
    // Declared after the surface, so it is destroyed first.
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.25, 0.55, 0.25);
    cairo_paint(cr);
    const Heights heights(terrain);
    DrawOverlay(cr, terrain, width, height);
    DrawContours(cr, terrain, heights, height);
    DrawSlopeArrows(cr, terrain, heights, height);
    DrawHoles(cr, terrain, holes, height);
    cairo_surface_flush(surface.get());
    // Cairo keeps errors in its objects instead of returning them from each drawing call. A
    // surface that could not be created therefore shows up here, as a status other than success.
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace Tarsel::Tools
