#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solk {

enum class ImageType { None, Jpeg, Png };

struct ImageInfo {
    ImageType type = ImageType::None;
    int width = 0;
    int height = 0;
};

// What the bytes are by their signature and a check of their header; None for anything else
// (a truncated or damaged header too).
ImageInfo inspectImage(std::string_view bytes);

const char* contentType(ImageType type);

// Baseline JPEG of 8-bit RGB pixels, row by row.
std::string encodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality);

} // namespace solk
