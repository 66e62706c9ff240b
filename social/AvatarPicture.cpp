/*
 * Overwrites `error` with the decoder's own on every call, so no message from an earlier picture
 * lingers.
 */
#include "social/AvatarPicture.h"

#include "engine/render/Image.h"

namespace Tarsel {

std::shared_ptr<engine::Texture> DecodeAvatarPicture(std::span<const std::uint8_t> bytes,
                                                     std::string& error) {
    engine::Image::Result picture = engine::Image::Decode(bytes, "avatar");
    error = picture.error;
    return picture.texture;
}

}  // namespace Tarsel
