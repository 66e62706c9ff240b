#include "engine/render/Image.h"

// clang-format off
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() &&
           std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

Image::Result Failure(std::string error) {
    return {nullptr, std::move(error)};
}

bool SizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= Image::kMaxPixels;
}

// Everything the JPEG decoder touches lives here, outside the function that calls setjmp, so
// nothing that function owns is left indeterminate by a longjmp.
struct JpegJob {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool corrupt = false;
    std::vector<std::uint8_t>* pixels = nullptr;
    JDIMENSION width = 0;
    JDIMENSION height = 0;
};

JpegJob* JobOf(j_common_ptr info) {
    return static_cast<JpegJob*>(info->client_data);
}

[[noreturn]] void OnJpegError(j_common_ptr info) {
    JpegJob* job = JobOf(info);
    info->err->format_message(info, job->message);
    std::longjmp(job->jump, 1);
}

// libjpeg reports truncated and damaged data as warnings and pads the picture with grey; a
// downloaded picture with such damage is refused instead.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0) {
        JpegJob* job = JobOf(info);
        if (!job->corrupt) {
            info->err->format_message(info, job->message);
        }
        job->corrupt = true;
    }
}

// Returns 0 on success, 1 after a libjpeg error, 2 when the picture is too large.
int RunJpeg(JpegJob* job, const std::uint8_t* data, std::size_t size) {
    job->info.err = jpeg_std_error(&job->errors);
    job->info.client_data = job;  // kept by jpeg_create_decompress
    job->errors.error_exit = &OnJpegError;
    job->errors.emit_message = &OnJpegMessage;
    if (setjmp(job->jump) != 0) {
        return 1;
    }
    jpeg_create_decompress(&job->info);
    jpeg_mem_src(&job->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&job->info, TRUE);
    job->info.out_color_space = JCS_EXT_RGBA;
    if (!SizeAllowed(job->info.image_width, job->info.image_height)) {
        return 2;
    }
    jpeg_start_decompress(&job->info);
    job->width = job->info.output_width;
    job->height = job->info.output_height;
    std::size_t stride = static_cast<std::size_t>(job->width) * 4;
    job->pixels->resize(stride * job->height);
    while (job->info.output_scanline < job->info.output_height) {
        JSAMPROW row = job->pixels->data() + stride * job->info.output_scanline;
        jpeg_read_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_decompress(&job->info);
    return 0;
}

}  // namespace

Image::Result Image::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    static constexpr std::uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};
    if (StartsWith(bytes, kPngSignature)) {
        return DecodePng(bytes, std::move(name));
    }
    if (StartsWith(bytes, kJpegSignature)) {
        return DecodeJpeg(bytes, std::move(name));
    }
    return Failure(bytes.empty() ? "Image data is empty" : "Unknown image format");
}

Image::Result Image::DecodePng(std::span<const std::uint8_t> bytes, std::string name) {
    // libpng's simplified reader keeps its setjmp inside the library and reports in `message`.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return Failure(std::string("PNG decoding failed: ") + image.message);
    }
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return Failure("PNG picture is too large");
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return Failure("PNG picture is too large");
    }
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return Failure(std::string("PNG decoding failed: ") + image.message);
    }
    return {std::make_shared<Texture>(std::move(name), static_cast<int>(image.width),
                                      static_cast<int>(image.height), std::move(pixels)),
            {}};
}

Image::Result Image::DecodeJpeg(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) {
        return Failure("JPEG decoding failed: no data");
    }
    std::vector<std::uint8_t> pixels;
    auto job = std::make_unique<JpegJob>();
    job->pixels = &pixels;
    int outcome = 1;
    try {
        outcome = RunJpeg(job.get(), bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        outcome = 2;
    }
    // Safe on a decoder that was never created: it checks for its memory manager.
    jpeg_destroy_decompress(&job->info);
    if (outcome == 1) {
        return Failure(std::string("JPEG decoding failed: ") + job->message);
    }
    if (outcome == 2) {
        return Failure("JPEG picture is too large");
    }
    if (job->corrupt) {
        return Failure(std::string("JPEG data is damaged: ") + job->message);
    }
    return {std::make_shared<Texture>(std::move(name), static_cast<int>(job->width),
                                      static_cast<int>(job->height), std::move(pixels)),
            {}};
}

}  // namespace engine
