// The server's reader of form-encoded request bodies.
#include "FuzzInput.h"

#include "http/Form.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // Small limits, so that the fuzzer reaches each of them.
    solk::FormLimits limits;
    limits.maxBody = 64 + data[0] * 16;
    limits.maxValue = 1 + data[0] % 64;
    limits.maxFields = 1 + data[0] % 8;
    const std::string body(fuzz::bytes(data + 1, size - 1));
    try {
        const solk::Form form = solk::Form::parse(body, limits);
        // What the form lets through is valid text without control characters, within limits.
        if (form.fields().size() > static_cast<std::size_t>(limits.maxFields))
            std::abort();
        for (const auto& [name, value] : form.fields())
            if (!solk::isValidUtf8(name) || !solk::isValidUtf8(value) ||
                solk::hasControlCharacter(value) || value.size() > limits.maxValue ||
                form.find(name) == nullptr)
                std::abort();
    } catch (const solk::FormError&) {
    }
    return 0;
}
