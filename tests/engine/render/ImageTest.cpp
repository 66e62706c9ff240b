/*
 * Encodes small known pictures as PNG and JPEG in memory, passes them whole, cut short or altered
 * to Image::Decode, and checks the texture or the error text that comes back. Success has to give
 * a texture and an empty error, failure a null texture and a message. The size tests patch header
 * fields in valid files, so the refusal has to come from the claimed dimensions and not from the
 * amount of data.
 */
#include <gtest/gtest.h>

#include <algorithm>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/PngFile.h"

namespace {

using engine::Image;
using engine::Texture;
using Bytes = std::vector<std::uint8_t>;

// A 3x2 picture with a distinct colour and alpha per pixel.
const Bytes kRgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,   0,   255, 0,
                     10,  20, 30, 255, 40, 50,  60, 255, 200, 210, 220, 1};

using testing_support::EncodePng;

// Compresses a near-uniform RGB picture through libjpeg's memory destination and returns a copy of
// the bytes. Width and height must be positive, as libjpeg refuses an empty image.
Bytes EncodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer with size zero makes jpeg_mem_dest allocate the output itself, and the caller
    // then owns that memory.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that field must be set first; the quality then
    // replaces the default tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        // A fine checker pattern around the colour, so that the scan data outweighs the headers.
        for (int x = 0; x < width; ++x) {
            // Alternates between 0 and 4 from pixel to pixel and row to row. The exclusive or
            // flips one bit, so a red of 200 becomes 204 on every second pixel.
            int shade = ((x + static_cast<int>(info.next_scanline)) % 2) * 4;
            row[x * 3] = static_cast<std::uint8_t>(r ^ shade);
            row[x * 3 + 1] = static_cast<std::uint8_t>(g ^ shade);
            row[x * 3 + 2] = static_cast<std::uint8_t>(b ^ shade);
        }
        JSAMPROW rowPointer = row.data();
        // Writing a row advances next_scanline, which is what ends the loop and shifts the checker
        // pattern.
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    // Finishing flushes the last bytes and stores the final buffer address and size, so the copy
    // below must come after it.
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress releases the compressor's own memory but not the output buffer, hence
    // the separate free.
    std::free(buffer);
    return out;
}

TEST(ImageTest, DecodesPngExactly) {
    auto result = Image::Decode(EncodePng(kRgba, 3, 2), "rewards/1.png");

    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.error, "");
    const Texture& texture = *result.texture;
    EXPECT_EQ(texture.name(), "rewards/1.png");
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    // The third pixel is blue with alpha 0, so this also requires that colour under zero alpha
    // survives and nothing is premultiplied.
    EXPECT_EQ(texture.pixels(), kRgba);
    EXPECT_EQ(texture.GetPixel(1, 0), (Texture::Rgba{0, 255, 0, 128}));
    EXPECT_EQ(texture.GetPixel(2, 1), (Texture::Rgba{200, 210, 220, 1}));
}

TEST(ImageTest, DecodesJpegToOpaqueRgba) {
    auto result = Image::Decode(EncodeJpeg(16, 8, 200, 40, 90));

    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.texture->width(), 16);
    EXPECT_EQ(result.texture->height(), 8);
    ASSERT_EQ(result.texture->pixels().size(), 16u * 8u * 4u);
    auto pixel = result.texture->GetPixel(7, 3);
    // Lossy, so only close to the colour that went in.
    EXPECT_NEAR(pixel.r, 200, 6);
    // Pixel (7, 3) has an even coordinate sum, so exactly 200, 40, 90 went in there; its
    // neighbours were 4 higher.
    EXPECT_NEAR(pixel.g, 40, 6);
    EXPECT_NEAR(pixel.b, 90, 6);
    EXPECT_EQ(pixel.a, 255);
}

// The name becomes part of the test's name, so it must be unique and without spaces.
struct BadInput {
    const char* name;
    Bytes bytes;
};

// The caller must keep no more than bytes.size(), because the end iterator is not checked.
Bytes Truncated(const Bytes& bytes, std::size_t keep) {
    return Bytes(bytes.begin(), bytes.begin() + keep);
}

// Takes the bytes by value and leaves the caller's copy intact. The mask is not zero, so each byte
// from the given index on really changes.
Bytes Corrupted(Bytes bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ 0x5a);
    }
    return bytes;
}

// A PNG signature takes 8 bytes and the IHDR chunk 25, so 33 ends right after the header. Starting
// at 41 also spares the next chunk's length and type. Dropping 16 from the end removes the 12-byte
// IEND chunk and the four CRC bytes before it.
std::vector<BadInput> BadInputs() {
    Bytes png = EncodePng(kRgba, 3, 2);
    Bytes jpeg = EncodeJpeg(64, 64, 10, 200, 30);
    Bytes text(std::begin("<html>Not Found</html>"), std::end("<html>Not Found</html>"));
    return {
        {"Empty", {}},
        {"Html", text},
        {"PngSignatureOnly", Truncated(png, 8)},
        {"PngHeaderOnly", Truncated(png, 33)},
        {"PngCutInImageData", Truncated(png, png.size() - 16)},
        {"PngDamagedImageData", Corrupted(png, 41)},
        {"JpegMarkerOnly", Truncated(jpeg, 3)},
        {"JpegCutInHeader", Truncated(jpeg, 100)},
        {"JpegCutInScan", Truncated(jpeg, jpeg.size() * 3 / 4)},
        {"JpegGarbageAfterMarker", Corrupted(jpeg, 3)},
    };
}

class ImageBadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(ImageBadInputTest, IsAnErrorNotACrash) {
    auto result = Image::Decode(GetParam().bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.texture, nullptr);
    EXPECT_FALSE(result.error.empty());
}

// ValuesIn copies the vector, so the temporary returned by BadInputs may go away.
INSTANTIATE_TEST_SUITE_P(Inputs, ImageBadInputTest, testing::ValuesIn(BadInputs()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ImageTest, ErrorTextsNameTheProblem) {
    EXPECT_EQ(Image::Decode({}).error, "Image data is empty");
    Bytes text = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_EQ(Image::Decode(text).error, "Unknown image format");
    Bytes jpeg = EncodeJpeg(64, 64, 1, 2, 3);
    // libjpeg reports a premature end as a mere warning and fills in the rest, so the decoder has
    // to treat warnings as failures to pass this.
    EXPECT_EQ(Image::Decode(Truncated(jpeg, jpeg.size() * 3 / 4)).error,
              "JPEG data is damaged: Premature end of JPEG file");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // the library's own wording after it is left open.
    EXPECT_EQ(Image::Decode(Truncated(jpeg, 3)).error.rfind("JPEG decoding failed: ", 0), 0u);
    Bytes png = EncodePng(kRgba, 3, 2);
    // Twenty bytes end inside IHDR, just after the width.
    EXPECT_EQ(Image::Decode(Truncated(png, 20)).error.rfind("PNG decoding failed: ", 0), 0u);
}

// Computes the CRC that PNG chunks carry, bit by bit, with the register starting as all ones and
// complemented at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is applied just when a one is shifted out.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

TEST(ImageTest, RefusesPicturesLargerThanTheLimitBeforeDecoding) {
    // Valid headers that claim a huge picture, with a tiny picture's data behind them.
    Bytes png = EncodePng(kRgba, 3, 2);
    // IHDR: length at 8, type at 12, big-endian width at 16, CRC over type and data at 29.
    png[17] = 0x01;
    // The 17 bytes are the four of the type and the 13 of the header data. Without a fresh CRC the
    // header could be refused as damaged before its size is looked at.
    std::uint32_t crc = Crc32(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    EXPECT_EQ(Image::Decode(png).error, "PNG picture is too large");

    // Both sides within the side limit, but 8192 x 8192 would be 256 MiB of pixels.
    Bytes square = EncodePng(kRgba, 3, 2);
    // Big-endian 0x2000 is 8192; it is copied over the width at 16 and the height at 20.
    const std::uint8_t side[] = {0x00, 0x00, 0x20, 0x00};
    std::copy(std::begin(side), std::end(side), square.begin() + 16);
    std::copy(std::begin(side), std::end(side), square.begin() + 20);
    crc = Crc32(square.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
        square[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    EXPECT_EQ(Image::Decode(square).error, "PNG picture is too large");

    Bytes jpeg = EncodeJpeg(8, 8, 1, 2, 3);
    // Baseline frame header: FF C0, length, precision, then height and width.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        // JPEG headers carry no checksum, so the size fields can be patched in place. The loop
        // bound keeps i + 8 inside the data, and the first match ends the search.
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            jpeg[i + 7] = 0x7f;  // width 32767
            jpeg[i + 8] = 0xff;
            break;
        }
    }
    EXPECT_EQ(Image::Decode(jpeg).error, "JPEG picture is too large");

    Bytes squareJpeg = EncodeJpeg(8, 8, 1, 2, 3);
    for (std::size_t i = 0; i + 8 < squareJpeg.size(); ++i) {
        if (squareJpeg[i] == 0xff && squareJpeg[i + 1] == 0xc0) {
            squareJpeg[i + 5] = 0x20;  // height 8192
            squareJpeg[i + 6] = 0x00;
            squareJpeg[i + 7] = 0x20;  // width 8192
            squareJpeg[i + 8] = 0x00;
            break;
        }
    }
    EXPECT_EQ(Image::Decode(squareJpeg).error, "JPEG picture is too large");
}

}  // namespace
