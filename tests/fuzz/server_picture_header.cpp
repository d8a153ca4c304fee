// The server's check of picture headers.
#include "FuzzInput.h"

#include "pictures/ImageFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const solk::ImageInfo info = solk::inspectImage(fuzz::bytes(data, size));
    // A recognised type must come with positive sides, while None may carry other values.
    if (info.type != solk::ImageType::None && (info.width <= 0 || info.height <= 0))
        std::abort();
    // Called for None as well.
    solk::contentType(info.type);
    return 0;
}
