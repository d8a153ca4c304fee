// The application's line texts: fields joined by "||", the cart's header and item lines read
// back, their escapes, item keys and number texts.
#include "FuzzInput.h"

#include "core/CartLines.h"

#include <QString>
#include <cmath>
#include <cstdlib>

namespace {

QString text(std::string_view part) {
    return QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()));
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int count = data[0] % 9;
    const auto parts = fuzz::split(fuzz::bytes(data + 1, size - 1), 3);
    const QString line1 = text(parts[0]);
    const QString line2 = text(parts[1]);

    check(CartLines::splitFields(line1, count).size() == count);
    CartLines::readCartHeader(line1, line2, text(parts[2]));
    CartLines::readCartLine(line1, line2);
    CartLines::itemNoOfKey(line1);

    CartLines::unescapeName(line1);
    CartLines::unescapeDots(line1);
    CartLines::unescapeLineName(line1);
    CartLines::unescapeCartName(line1);
    // Text escaped for sending holds none of the characters the escape takes out.
    check(!CartLines::escapeName(line2).contains(u'/'));
    check(!CartLines::escapeSlash(line2).contains(u'/'));
    check(!CartLines::escapeLineName(line2).contains(u'"'));
    check(!CartLines::escapeCartNumber(line2).contains(u':'));

    // A number read from text is finite, and its text (rounded to 15 digits) reads back to
    // itself.
    const double number = CartLines::numberOf(line2);
    check(std::isfinite(number));
    const QString written = CartLines::numberText(number);
    check(CartLines::numberText(CartLines::numberOf(written)) == written);
    return 0;
}
