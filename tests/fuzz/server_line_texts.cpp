// The server's readers of line texts: fields joined by "||", numbers as the application sends
// them, stored names and document numbers.
#include "FuzzInput.h"

#include "common/OrderRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Aborts rather than returning a result, so the fuzzer keeps the input that broke the rule.
void check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // Gives 0 to 8 fields, so a first byte of 10 asks for 1.
    const std::size_t count = data[0] % 9;
    const auto parts = fuzz::split(fuzz::bytes(data + 1, size - 1), 2);

    const auto fields = solk::splitLineText(parts[0], count);
    // The bound never drops below 1, so a count of 0 may still return one field.
    check(fields.size() <= std::max<std::size_t>(count, 1));

    if (const auto number = solk::parseNumber(parts[0])) {
        check(solk::withinBound(*number));
        // A written number must parse back to the same value; text that no longer parses gives an
        // empty optional and fails too.
        check(solk::parseNumber(solk::numberText(*number)) == number);
    }
    if (const auto a = solk::parseNumber(parts[0]), b = solk::parseNumber(parts[1]); a && b) {
        const double amount = solk::lineAmount(*a, *b, *a, *b);
        // The result is dropped, as only a crash would matter here.
        solk::addAmount(*a, *b);
        solk::invoiceTotal(*a, *b, *a, *b, *a);
        static_cast<void>(amount);
    }

    const std::string text(parts[1]);
    solk::nextNumber(text);
    solk::numberAbove(text, std::string(parts[0]));
    const std::string stored = solk::storedName(parts[1]);
    check(stored.find('/') == std::string::npos && stored.find(':') == std::string::npos);
    solk::readableName(parts[1]);
    solk::readableStockText(parts[1]);
    return 0;
}
