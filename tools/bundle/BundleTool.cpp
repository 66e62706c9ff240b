// The bundle tool: packs a folder of clips, textures and data into one of the game's bundle
// files, or checks a bundle file as the game does before it uses one.
//   bundle pack FOLDER OUT.bundle
//   bundle check FILE.bundle
#include <cstdio>
#include <string>

#include "engine/content/AssetBundle.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: bundle pack FOLDER OUT.bundle | bundle check FILE.bundle\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    std::string error;
    if (command == "pack" && argc == 4) {
        const std::vector<std::uint8_t> bytes = engine::AssetBundle::PackFolder(argv[2], error);
        if (bytes.empty() || !engine::AssetBundle::WriteFileAtomically(argv[3], bytes, error)) {
            std::fprintf(stderr, "bundle: %s\n", error.c_str());
            return 1;
        }
        std::printf("bundle: wrote %s (%zu bytes)\n", argv[3], bytes.size());
        return 0;
    }
    if (command == "check" && argc == 3) {
        const auto bundle = engine::AssetBundle::Open(argv[2], error);
        if (!bundle) {
            std::fprintf(stderr, "bundle: %s is refused: %s\n", argv[2], error.c_str());
            return 1;
        }
        for (const engine::BundleAsset& asset : bundle->assets()) {
            std::printf("%s %s %zu\n", engine::BundleAssetTypeName(asset.type), asset.name.c_str(),
                        asset.bytes.size());
        }
        return 0;
    }
    return Usage();
}
