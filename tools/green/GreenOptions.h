#pragma once

#include <string>
#include <vector>

namespace Tarsel::Tools {

// What the green tool is asked to generate and where it writes it.
struct GreenOptions {
    bool help = false;
    int seed = 0;
    int preset = 1;  // an OrographyType: 0 Easy, 1 Medium, 2 Hard
    int holes = 4;
    std::string obj;  // the mesh, Wavefront OBJ
    std::string png;  // the overlay picture
};

struct GreenParse {
    GreenOptions options;
    std::string error;  // empty when the command line is valid
};

GreenParse ParseGreenOptions(const std::vector<std::string>& arguments);
std::string GreenUsage();

}  // namespace Tarsel::Tools
