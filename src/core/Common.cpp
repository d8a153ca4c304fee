/*
 * Provides helpers for counting numbers inside texts up or down, writing and reading numbers,
 * making digit codes, scrambling passwords and shrinking pictures. They keep no state of their
 * own; the scrambler takes its mask from AppConfig at each call. The picture code fixes the new
 * size in whole-number arithmetic before it samples any pixel.
 */
#include "Common.h"

#include "AppConfig.h"

#include <QLocale>
#include <QRandomGenerator>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Common {

namespace {
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

// Treats all digits of the text as one number and writes the result back into the digit places, so
// other characters stay put: "INV-099" counts up to "INV-100". A text longer than maxLength is
// first cut at its end; a maxLength below 1 sets no limit.
QString IncStrbyone(const QString& text, int maxLength, bool increment) {
    QString word = (maxLength >= 1 && text.size() > maxLength) ? text.left(maxLength) : text;
    QString digits;
    for (QChar c : std::as_const(word)) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    if (digits.isEmpty())
        return word;
    // Digit runs too long for a 64-bit number come back unchanged.
    bool ok = false;
    qint64 number = digits.toLongLong(&ok);
    if (!ok)
        return word;
    if (increment && number == std::numeric_limits<qint64>::max())
        return word;
    number += increment ? 1 : -1;
    QString written = QString::number(number);
    // The number grew by a digit, so one more digit place is added at the end: "A99" turns into
    // "A990" and then takes the digits of 100.
    if (written.size() > digits.size())
        word.append(u'0');
    else
        written = written.rightJustified(digits.size(), u'0');
    QString result;
    result.reserve(word.size());
    qsizetype next = 0;
    for (QChar c : std::as_const(word)) {
        if (isAsciiDigit(c) && next < written.size())
            result.append(written[next++]);
        else
            result.append(c);
    }
    return result;
}

QString AddZeroChar(const QString& text, int length) {
    return text.rightJustified(length, u'0');
}

QString GetRandomString(int count) {
    QString code;
    code.reserve(count);
    auto* source = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        code.append(QChar(u'0' + static_cast<char16_t>(source->bounded(10))));
    return code;
}

std::optional<float> GetNumberfromString(const QString& text) {
    // The leading 0 makes a text without digits read as 0. Other characters are dropped, so
    // "1,250.50" gives 1250.5; two points, as in "1.2.3", give nothing.
    QString kept = u"0"_s;
    for (QChar c : text) {
        if (c == u'.' || isAsciiDigit(c))
            kept.append(c);
    }
    bool ok = false;
    const float value = kept.toFloat(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString NumberText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    // Fifteen significant digits drop the noise of binary arithmetic (310.365, not
    // 310.36499999999995) and keep every digit a price or quantity can carry.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    if (std::abs(rounded) < 1e15)
        return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    return QString::number(rounded, 'g', QLocale::FloatingPointShortest);
}

double AsWritten(float value) {
    char text[32];
    // Takes the float's shortest text and reads that as a double: 0.1f gives 0.1, not
    // 0.10000000149011612. to_chars writes no closing zero, so its end pointer bounds the text.
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    double result = 0;
    std::from_chars(std::begin(text), end, result);
    return result;
}

QString LockPass(const QString& password) {
    const char16_t mask = static_cast<char16_t>(AppConfig::lockPassMask());
    // Prepending reverses the order while each UTF-16 unit is combined with the mask: with mask 7,
    // "abc" becomes "def".
    QString scrambled;
    scrambled.reserve(password.size());
    for (QChar unit : password)
        scrambled.prepend(QChar(static_cast<char16_t>(unit.unicode() ^ mask)));
    return scrambled;
}

namespace {
// Rounds halves to the even neighbour.
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// numerator / denominator rounded to the nearest whole number, halves to even, exactly.
int roundRational(qint64 numerator, qint64 denominator) {
    // Needs a numerator of 0 or more and a positive denominator. 5/2 stays at 2 and 7/2 goes to 4.
    qint64 quotient = numerator / denominator;
    const qint64 twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 == 1))
        ++quotient;
    return static_cast<int>(quotient);
}

QRgb bilinear(const QImage& source, double u, double v) {
    // Pixel centres lie at half positions, hence the 0.5. From 4 pixels to 2, target column 1 has
    // u 0.5 and x 1.5, so it averages source columns 1 and 2.
    const double x = u * source.width() - 0.5;
    const double y = v * source.height() - 0.5;
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, source.width() - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, source.height() - 1);
    const int x1 = std::min(x0 + 1, source.width() - 1);
    const int y1 = std::min(y0 + 1, source.height() - 1);
    const double fx = std::clamp(x - x0, 0.0, 1.0);
    const double fy = std::clamp(y - y0, 0.0, 1.0);
    const QRgb* row0 = reinterpret_cast<const QRgb*>(source.constScanLine(y0));
    const QRgb* row1 = reinterpret_cast<const QRgb*>(source.constScanLine(y1));
    auto mix = [&](auto channel) {
        const double top = channel(row0[x0]) * (1 - fx) + channel(row0[x1]) * fx;
        const double bottom = channel(row1[x0]) * (1 - fx) + channel(row1[x1]) * fx;
        return std::clamp(roundHalfEven(top * (1 - fy) + bottom * fy), 0, 255);
    };
    return qRgba(mix([](QRgb c) { return qRed(c); }), mix([](QRgb c) { return qGreen(c); }),
                 mix([](QRgb c) { return qBlue(c); }), mix([](QRgb c) { return qAlpha(c); }));
}
} // namespace

QImage ResizeTexture(const QImage& picture, int width, int height) {
    if (picture.isNull() || width <= 0 || height <= 0)
        return picture;
    // Capping the box at the picture's own size means a picture is never enlarged.
    const int boundWidth = std::min(width, picture.width());
    const int boundHeight = std::min(height, picture.height());
    // Exact ratio comparison: a/b < c/d  <=>  a*d < c*b.
    const qint64 byWidth = qint64(boundWidth) * picture.height();
    const qint64 byHeight = qint64(boundHeight) * picture.width();
    // 800x600 in a 400x400 box compares 240000 with 320000, so the width binds and the height
    // becomes 300.
    const bool widthBinds = byWidth <= byHeight;
    const int newWidth = std::max(
        1, widthBinds ? boundWidth
                      : roundRational(qint64(picture.width()) * boundHeight, picture.height()));
    // Without the lower bound of 1, a 1000x1 picture in a 100x100 box would get height 0.
    const int newHeight = std::max(
        1, widthBinds ? roundRational(qint64(picture.height()) * boundWidth, picture.width())
                      : boundHeight);
    if (newWidth == picture.width() && newHeight == picture.height())
        return picture.copy();
    // bilinear reads the rows as QRgb, which needs a 32-bit format like this one.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage scaled(newWidth, newHeight, QImage::Format_ARGB32);
    for (int y = 0; y < newHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < newWidth; ++x)
            row[x] = bilinear(source, double(x) / newWidth, double(y) / newHeight);
    }
    return scaled;
}

} // namespace Common
