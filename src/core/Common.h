#pragma once

#include <QImage>
#include <QString>
#include <optional>

// Stateless helpers shared by many screens.
namespace Common {

QString IncStrbyone(const QString& text, int maxLength, bool increment);
QString AddZeroChar(const QString& text, int length);
// Decimal digits from the system's cryptographically secure source.
QString GetRandomString(int count);
// Nothing when the kept characters do not form a number (two points, for example).
std::optional<float> GetNumberfromString(const QString& text);
// A number in its default text: the shortest form of its first fifteen significant digits, C
// locale, without an exponent below 1e15 (120000, 25.65, 12.5, 310.365).
QString NumberText(double value);
// A single-precision number as the double it reads as (4.99f gives 4.99, not 4.98999977).
double AsWritten(float value);
QString LockPass(const QString& password);
QImage ResizeTexture(const QImage& picture, int width, int height);

} // namespace Common
