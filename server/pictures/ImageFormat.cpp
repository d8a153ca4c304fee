/*
 * Tells JPEG from PNG by the first bytes, reads the picture's size from the header, and turns RGB
 * pixels into a JPEG in memory. inspectImage picks a reader by signature: the JPEG one lets
 * libjpeg parse the header, the PNG one checks the first 33 bytes itself. Pixel data is not
 * decoded, so damage behind the header goes unseen. Both libjpeg users share JpegError, through
 * which a library error jumps back to their setjmp and becomes a false result.
 */
#include "pictures/ImageFormat.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

#include <Poco/Checksum.h>

namespace solk {

namespace {

// manager stays the first member: libjpeg hands back a pointer to it, and jumpOut casts that
// pointer to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, and its default handler ends the process.
[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void quiet(j_common_ptr) {}

// Kept free of C++ objects with destructors: libjpeg reports errors with a long jump.
bool readJpegHeader(const unsigned char* data, unsigned long size, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    error.manager.output_message = quiet;
    // Zero on the direct pass, 1 after jumpOut. It has to precede the libjpeg calls below, or jump
    // would hold no place to return to.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return ok && width > 0 && height > 0;
}

std::uint32_t bigEndian(const unsigned char* p) {
    // Widened before shifting, as a first byte of 0x80 or more would overflow a signed int. Bytes
    // 00 00 02 80 give 640.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

bool validPngDepth(unsigned colour, unsigned depth) {
    switch (colour) {
    case 0: // grey
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: // palette
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: // RGB
    case 4: // grey and alpha
    case 6: // RGBA
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// The signature, then an intact IHDR chunk first.
bool readPngHeader(const unsigned char* p, std::size_t size, int& width, int& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes: signature 8, length and type 8, IHDR data 13, checksum 4. Tested first, so the
    // fixed offsets below stay within the buffer.
    if (size < 8 + 8 + 13 + 4 || std::memcmp(p, signature, 8) != 0)
        return false;
    const unsigned char* chunk = p + 8;
    if (bigEndian(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return false;
    const unsigned char* data = chunk + 8;
    Poco::Checksum crc(Poco::Checksum::TYPE_CRC32);
    // The PNG checksum covers the type and the data but not the length: 17 bytes.
    crc.update(reinterpret_cast<const char*>(chunk + 4), 4 + 13);
    if (crc.checksum() != bigEndian(data + 13))
        return false;
    const std::uint32_t w = bigEndian(data);
    const std::uint32_t h = bigEndian(data + 4);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
        return false;
    // After depth and colour type come the compression and filter methods, for which PNG defines
    // only 0, and interlacing, 0 or 1.
    if (!validPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

ImageInfo inspectImage(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    ImageInfo info;
    if (bytes.size() >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) {
        if (readJpegHeader(p, static_cast<unsigned long>(bytes.size()), info.width, info.height))
            info.type = ImageType::Jpeg;
    } else if (readPngHeader(p, bytes.size(), info.width, info.height)) {
        info.type = ImageType::Png;
    }
    // A reader may have stored a size before failing, as readJpegHeader does.
    if (info.type == ImageType::None)
        info.width = info.height = 0;
    return info;
}

const char* contentType(ImageType type) {
    switch (type) {
    case ImageType::Jpeg:
        return "image/jpeg";
    case ImageType::Png:
        return "image/png";
    case ImageType::None:
        break;
    }
    return "application/octet-stream";
}

namespace {

bool compressJpeg(const std::uint8_t* rgb, int width, int height, int quality, unsigned char** out,
                  unsigned long* outSize) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    error.manager.output_message = quiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With *out null on entry, libjpeg allocates the buffer with malloc, which is why encodeJpeg
    // releases it with free.
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space set, and resets the quantisation tables, so the quality has to come
    // after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const auto stride = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg advances next_scanline itself. At width 640 the stride is 1920, so row 2 starts
        // at byte 3840.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

// The expected size is computed in std::size_t, since 50000 by 50000 pixels take 7500000000 bytes,
// more than a 32-bit int holds. The exact match keeps compressJpeg from reading past the buffer.
std::string encodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw std::invalid_argument("encodeJpeg: pixel buffer does not match the size");
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = compressJpeg(rgb.data(), width, height, quality, &out, &size);
    std::string jpeg;
    if (ok)
        jpeg.assign(reinterpret_cast<const char*>(out), size);
    std::free(out);
    if (!ok)
        throw std::runtime_error("JPEG encoding failed");
    return jpeg;
}

} // namespace solk
