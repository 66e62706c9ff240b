#pragma once

#include <string>

namespace Tarsel {
class PGHoleManager;
class ProceduralTerrain;
}  // namespace Tarsel

namespace Tarsel::Tools {

// The generated green's mesh in world space as Wavefront OBJ (positions, texture coordinates,
// faces); false when the file cannot be written.
bool WriteGreenObj(const ProceduralTerrain& terrain, const std::string& path);
// A picture of the green seen from above (x to the right, z up): its overlay colours, contour
// lines every 2 cm, slope arrows pointing downhill, the player's cell and the holes in play with
// their numbers. False when the file cannot be written.
bool WriteGreenPng(const ProceduralTerrain& terrain, const PGHoleManager& holes,
                   const std::string& path);

}  // namespace Tarsel::Tools
