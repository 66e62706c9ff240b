#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {
class Texture;
}  // namespace engine

namespace Tarsel {

// A downloaded avatar picture (PNG or JPEG) as a texture; none, with the reason in `error`, when
// the bytes are no picture. Kept apart from the screens: the decoder and the interface's image
// share their engine name.
std::shared_ptr<engine::Texture> DecodeAvatarPicture(std::span<const std::uint8_t> bytes,
                                                     std::string& error);

}  // namespace Tarsel
