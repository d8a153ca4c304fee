/*
 * Draws stock, brand, advert and logo pictures from geometry alone and returns them as JPEG data.
 * Each public function makes its own Canvas, lays a gradient, then paints shapes from back to
 * front, so a later shape covers an earlier one. A shape is a signed distance function; the canvas
 * maps pixel centres into design space, asks for the distance there and turns it into edge
 * coverage. The scale, mirror and offset are state kept on the canvas until the next setView, so a
 * function that changes them for a product must restore them before it draws text. Outcomes depend
 * only on the arguments, with no randomness or stored state.
 */
#include "seed/SeedPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "pictures/ImageFormat.h"

namespace solk {

namespace {

// Channels run from 0 to 255 but are kept as floats and may pass that range while colours are
// mixed; the limit is applied only in Canvas::rgb().
struct Rgb {
    float r, g, b;
};

// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so a value outside 0 to 1 runs
// past the end colours.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Factors below 1 darken; factors above 1 brighten, as when stockPicture() lifts its ink by 1.4 to
// get a softer grey.
Rgb shade(Rgb c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}
Rgb tint(Rgb c, float t) {
    return mix(c, {255, 255, 255}, t);
}

struct Vec {
    float x, y;
};

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distances, negative inside; shapes are drawn in a 400 × 400 design space.
float circle(Vec p, float cx, float cy, float r) {
    return length(p.x - cx, p.y - cy) - r;
}
// Exact on the outline but only approximate away from it, because the scaled distance is
// multiplied by the smaller radius. With radii 130 and 16, a point 13 units beyond the long end
// reports 1.6, so soft edges stretch further along the long axis.
float ellipse(Vec p, float cx, float cy, float rx, float ry) {
    return (length((p.x - cx) / rx, (p.y - cy) / ry) - 1.0f) * std::min(rx, ry);
}
// A band centred on radius r and 2 × half thick: r = 42 and half = 12 cover the radii 30 to 54.
float ring(Vec p, float cx, float cy, float r, float half) {
    return std::fabs(circle(p, cx, cy, r)) - half;
}
// hw and hh are half sizes with the rounded corners included, so radius must not exceed the
// smaller of them. When it equals that smaller one, the ends become half circles, as on the
// advert's button.
float box(Vec p, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(p.x - cx) - (hw - radius);
    const float qy = std::fabs(p.y - cy) - (hh - radius);
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
}
// A box turned by `degrees` about its centre.
float turnedBox(Vec p, float cx, float cy, float hw, float hh, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float dx = p.x - cx;
    const float dy = p.y - cy;
    // The point is turned backwards and tested against the upright box, which is the same as
    // turning the box forwards. As y grows downwards, positive degrees turn the box clockwise on
    // screen and negative ones raise its right end.
    const Vec q{cx + dx * std::cos(a) + dy * std::sin(a), cy - dx * std::sin(a) + dy * std::cos(a)};
    return box(q, cx, cy, hw, hh, radius);
}
// A convex polygon given clockwise (in screen coordinates).
template <std::size_t N> float polygon(Vec p, const std::array<Vec, N>& v) {
    float d = -1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        const Vec a = v[i];
        const Vec b = v[(i + 1) % N];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float len = length(ex, ey);
        // Each edge gives the distance to its line, negative on the inner side, and the largest
        // one decides. Listing the corners the other way round would flip the signs and swap
        // inside with outside; two equal neighbouring corners would divide by zero.
        d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / len);
    }
    return d;
}

// A rectangle in design space that tells paint() which pixels to test. It does not shape anything
// itself, but parts of a shape beyond it and its small margin are not drawn, so it has to be
// changed along with the shape.
struct Bounds {
    float x0, y0, x1, y1;
};

// A float pixel buffer plus the current view. Gradients overwrite whole rows in pixel coordinates
// and ignore the view; paint() and the helpers built on it blend over what is there and obey the
// view.
class Canvas {
public:
    Canvas(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height)) {}

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Shapes drawn next are scaled by `scale` (mirrored when negative) and moved by dx, dy.
    void setView(float scale, bool mirror, float dx, float dy) {
        // Mirroring follows the flag alone, since the code that reads m_scale takes its absolute
        // value. The scale must not be 0, because toDesign() divides by it.
        m_scale = scale;
        m_mirror = mirror;
        m_dx = dx;
        m_dy = dy;
    }

    void gradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < m_height; ++y) {
            // The ratio stops one step short of 1: on 400 rows the last is mixed at 399/400.
            const Rgb c = mix(top, bottom, static_cast<float>(y) / static_cast<float>(m_height));
            std::fill_n(m_pixels.begin() + y * m_width, m_width, c);
        }
    }

    void horizontalGradient(Rgb left, Rgb right) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_pixels[static_cast<std::size_t>(y * m_width + x)] =
                    mix(left, right, static_cast<float>(x) / static_cast<float>(m_width));
    }

    // Paints where `distance` (design space) is below 0, with an edge `soft` design units wide.
    template <typename Distance, typename Shader>
    void paint(Bounds b, Distance distance, Shader shader, float alpha = 1.0f, float soft = 1.0f) {
        const float s = std::fabs(m_scale);
        // A mirrored view swaps left and right, so the two converted edges may arrive in the wrong
        // order and are put right before they become loop limits.
        float sx0 = toScreenX(b.x0), sx1 = toScreenX(b.x1);
        if (sx0 > sx1)
            std::swap(sx0, sx1);
        // The margin leaves room for the soft edge outside the bounds and for the truncation to
        // int. Clamping to the canvas lets callers place shapes partly outside it, such as the
        // large circle on the adverts.
        const int x0 = std::max(0, static_cast<int>(sx0 - 2 * s * soft - 2));
        const int x1 = std::min(m_width - 1, static_cast<int>(sx1 + 2 * s * soft + 2));
        const int y0 = std::max(0, static_cast<int>(b.y0 * s + m_dy - 2 * s * soft - 2));
        const int y1 = std::min(m_height - 1, static_cast<int>(b.y1 * s + m_dy + 2 * s * soft + 2));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // The half pixel samples the centre of the pixel instead of its corner.
                const Vec p = toDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Distances come back in design units; multiplying by the scale makes them pixels,
                // so edges keep their sharpness at any size.
                const float d = distance(p) * s;
                // Coverage is one half exactly on the outline and falls to 0 over half the edge
                // width. The width is at least one pixel, so a product drawn at scale 0.42 still
                // has smooth edges. With soft = 10 at scale 1, a point 3 units outside gets 0.5 -
                // 0.3 = 0.2.
                const float cover = std::clamp(0.5f - d / std::max(1.0f, soft * s), 0.0f, 1.0f);
                if (cover <= 0.0f)
                    continue;
                Rgb& px = m_pixels[static_cast<std::size_t>(y * m_width + x)];
                px = mix(px, shader(p), cover * alpha);
            }
        }
    }

    template <typename Distance>
    void fill(Bounds b, Distance distance, Rgb colour, float alpha = 1) {
        paint(
            b, distance, [colour](Vec) { return colour; }, alpha);
    }

    // A filled shape with a darker outline 3 units wide and a top-to-bottom shading.
    template <typename Distance> void solid(Bounds b, Distance distance, Rgb colour) {
        // The outline is the same shape grown by 3 units and painted first in a darker colour; the
        // body then covers all but its rim. The bounds grow by 4 so that the rim is not cut off.
        fill(
            {b.x0 - 4, b.y0 - 4, b.x1 + 4, b.y1 + 4}, [&](Vec p) { return distance(p) - 3.0f; },
            shade(colour, 0.62f));
        const float top = b.y0;
        // At least 1, so that flat bounds do not lead to a division by zero in the shading.
        const float height = std::max(1.0f, b.y1 - b.y0);
        // The shading runs over the height of the bounds, not of the shape, so changing the bounds
        // also shifts the colours. With bounds from 80 to 320, y = 200 gets an even mix of the
        // lighter and the darker tone.
        paint(b, distance, [&](Vec p) {
            return mix(tint(colour, 0.18f), shade(colour, 0.86f), (p.y - top) / height);
        });
    }

    // x and y are the top left corner and `cell` is the size of one font dot, all in design units.
    // The letters pass through the view like other shapes, so a mirrored view would mirror them
    // too.
    void text(std::string_view text, float x, float y, float cell, Rgb colour, float alpha = 1);

    // Packs the pixels as red, green, blue bytes, row by row from the top. Adding 0.5 rounds to
    // the nearest value, and the clamp comes before the cast because converting a float outside
    // the byte's range is undefined.
    std::vector<std::uint8_t> rgb() const {
        std::vector<std::uint8_t> out;
        out.reserve(m_pixels.size() * 3);
        for (const Rgb& c : m_pixels)
            for (float v : {c.r, c.g, c.b})
                out.push_back(static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)));
        return out;
    }

    // Encodes the present state of the pixels and leaves the canvas unchanged.
    std::string jpeg(int quality = 85) const {
        return encodeJpeg(rgb(), m_width, m_height, quality);
    }

private:
    // Mirrors about the middle of the 400-unit design width: at scale 1 with no offset, x = 100
    // lands on 300. This must stay the exact inverse of toDesign(), or paint() would search the
    // wrong pixels for a shape.
    float toScreenX(float x) const {
        const float s = std::fabs(m_scale);
        return m_mirror ? m_dx + (400.0f - x) * s : m_dx + x * s;
    }
    Vec toDesign(float sx, float sy) const {
        const float s = std::fabs(m_scale);
        float x = (sx - m_dx) / s;
        if (m_mirror)
            x = 400.0f - x;
        return {x, (sy - m_dy) / s};
    }

    int m_width;
    int m_height;
    // Stored row by row, with pixel (x, y) at y * m_width + x. It starts out black, so the
    // pictures lay a gradient over the whole area first.
    std::vector<Rgb> m_pixels;
    // These defaults map design units straight to pixels, so drawing works before any setView
    // call.
    float m_scale = 1;
    bool m_mirror = false;
    float m_dx = 0;
    float m_dy = 0;
};

// A 5 × 7 font: upper case, digits and a few signs.
const char* const* glyph(char c) {
    // The rows stand in the same order as the characters in `order` below. A new sign must be
    // added to both at the same position, with the space kept last.
    static const char* const font[][7] = {
        {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}, // A
        {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}, // B
        {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}, // C
        {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}, // D
        {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}, // E
        {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}, // F
        {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}, // G
        {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}, // H
        {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}, // I
        {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}, // J
        {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}, // K
        {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}, // L
        {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}, // M
        {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}, // N
        {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}, // O
        {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}, // P
        {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}, // Q
        {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}, // R
        {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}, // S
        {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}, // T
        {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}, // U
        {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}, // V
        {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}, // W
        {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}, // X
        {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}, // Y
        {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}, // Z
        {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}, // 0
        {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}, // 1
        {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}, // 2
        {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}, // 3
        {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}, // 4
        {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}, // 5
        {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}, // 6
        {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}, // 7
        {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}, // 8
        {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}, // 9
        {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}, // -
        {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}, // #
        {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}, // %
        {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}, // /
        {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}, // .
        {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}, // !
        {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}, // +
        {"     ", "     ", "     ", "     ", "     ", "     ", "     "}, // space
    };
    static const std::string_view order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-#%/.!+ ";
    // Lower case borrows the upper case shapes; in ASCII the two lie 32 apart.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 32);
    const auto at = order.find(c);
    // A character without a shape is drawn as the space, the last entry. Text is taken byte by
    // byte, so a UTF-8 letter outside ASCII leaves one blank per byte.
    return font[at == std::string_view::npos ? order.size() - 1 : at];
}

float textWidth(std::string_view text, float cell) {
    // Each character takes 5 dots and a gap of 1, less the gap after the last: three characters at
    // cell 3 are (18 - 1) × 3 = 51 wide. Empty text is handled apart, since the formula would give
    // a negative width.
    return text.empty() ? 0 : (static_cast<float>(text.size()) * 6 - 1) * cell;
}

void Canvas::text(std::string_view text, float x, float y, float cell, Rgb colour, float alpha) {
    for (char c : text) {
        const char* const* rows = glyph(c);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row][col] == '#') {
                    const float cx = x + (static_cast<float>(col) + 0.5f) * cell;
                    const float cy = y + (static_cast<float>(row) + 0.5f) * cell;
                    // Slightly more than half a cell, so neighbouring dots overlap. Dots that only
                    // touched would each cover their shared edge in part and leave a faint seam in
                    // the strokes.
                    const float h = cell / 2 + 0.35f;
                    fill(
                        {cx - h, cy - h, cx + h, cy + h},
                        [=](Vec p) { return box(p, cx, cy, h, h, cell * 0.18f); }, colour, alpha);
                }
        // Five dots of the letter and one of space; textWidth() counts on the same step.
        x += 6 * cell;
    }
}

// The match is exact, including case. An unknown or empty name gives a neutral grey instead of
// failing.
Rgb colourOf(const std::string& name) {
    static const std::array<std::pair<std::string_view, Rgb>, 10> colours = {{
        {"Red", {214, 64, 62}},
        {"Blue", {52, 110, 206}},
        {"Green", {58, 158, 92}},
        {"Yellow", {238, 192, 52}},
        {"Orange", {238, 132, 44}},
        {"Purple", {138, 84, 186}},
        {"Pink", {232, 112, 160}},
        {"Teal", {32, 156, 158}},
        {"Black", {64, 66, 76}},
        {"White", {236, 236, 232}},
    }};
    for (const auto& [n, c] : colours)
        if (n == name)
            return c;
    return {150, 150, 160};
}

const Rgb steel{168, 174, 184};
const Rgb wood{186, 132, 84};
const Rgb leaf{76, 160, 82};
const Rgb glass{196, 226, 246};
const Rgb white{255, 255, 255};

// The product of a stock type, in design space (about 60..340 across, 60..330 down).
void drawProduct(Canvas& c, const std::string& type, Rgb main) {
    // The ground shadow: faint, with an edge 10 units wide. It comes first in each branch so that
    // the product stands on top of it.
    auto soft = [&](float cx, float cy, float rx, float ry) {
        c.paint(
            {cx - rx, cy - ry, cx + rx, cy + ry}, [=](Vec p) { return ellipse(p, cx, cy, rx, ry); },
            [](Vec) {
                return Rgb{40, 40, 50};
            },
            0.16f, 10.0f);
    };
    // A pale highlight laid over a finished body, so it has to come after the shapes it shines on.
    auto gloss = [&](float cx, float cy, float rx, float ry) {
        c.fill(
            {cx - rx, cy - ry, cx + rx, cy + ry}, [=](Vec p) { return ellipse(p, cx, cy, rx, ry); },
            white, 0.28f);
    };

    if (type == "Pots") {
        soft(200, 318, 130, 16);
        // One bar serves as both handles: it reaches 150 units either side of the centre and the
        // body painted next hides the inner 110, leaving 40 showing on each side.
        c.solid(
            {48, 160, 352, 190}, [](Vec p) { return box(p, 200, 176, 150, 12, 8); },
            shade(main, 0.9f));
        c.solid(
            {90, 150, 310, 310}, [](Vec p) { return box(p, 200, 230, 110, 80, 30); }, main);
        c.solid(
            {70, 122, 330, 152}, [](Vec p) { return box(p, 200, 138, 128, 14, 7); },
            shade(main, 0.8f));
        c.solid(
            {180, 90, 220, 130}, [](Vec p) { return box(p, 200, 114, 18, 14, 8); }, steel);
        gloss(150, 200, 26, 44);
    } else if (type == "Pans") {
        soft(190, 318, 140, 16);
        // The handle goes first so that the round pan covers its inner end.
        c.solid(
            {250, 160, 380, 220}, [](Vec p) { return turnedBox(p, 310, 188, 70, 13, 10, -22); },
            shade(main, 0.6f));
        c.solid(
            {60, 80, 300, 320}, [](Vec p) { return circle(p, 180, 200, 114); }, shade(main, 0.7f));
        // This disc and the next, smaller one leave a lighter ring between the radii 86 and 96,
        // which reads as the inner rim.
        c.fill(
            {76, 96, 284, 304}, [](Vec p) { return circle(p, 180, 200, 96); }, tint(main, 0.1f));
        c.fill(
            {86, 106, 274, 294}, [](Vec p) { return circle(p, 180, 200, 86); }, shade(main, 0.92f));
        gloss(140, 160, 30, 20);
    } else if (type == "Cups") {
        soft(200, 318, 150, 16);
        c.solid(
            {60, 290, 340, 325}, [](Vec p) { return ellipse(p, 200, 306, 140, 18); },
            tint(main, 0.5f));
        // A full ring whose left part disappears behind the cup, as the cup is painted next and
        // reaches x = 270.
        c.solid(
            {230, 150, 330, 260}, [](Vec p) { return ring(p, 272, 205, 42, 12); }, main);
        c.solid(
            {110, 110, 270, 300}, [](Vec p) { return box(p, 190, 205, 80, 95, 20); }, main);
        c.fill(
            {116, 110, 264, 130}, [](Vec p) { return box(p, 190, 120, 72, 8, 6); },
            shade(main, 0.7f));
        gloss(145, 190, 16, 50);
    } else if (type == "Bowls") {
        soft(200, 312, 140, 16);
        // The larger of two distances is negative only where both are, so this keeps the part of
        // the circle below y = 172. At (200, 200) the values are -82 and -28, which is inside; at
        // (200, 160) the second is 12, which is outside.
        c.solid(
            {70, 170, 330, 290},
            [](Vec p) { return std::max(circle(p, 200, 150, 132), 172 - p.y); }, main);
        // The rim ellipse lies over the straight cut at y = 172 and makes it look like an opening.
        c.solid(
            {66, 152, 334, 190}, [](Vec p) { return ellipse(p, 200, 171, 132, 18); },
            tint(main, 0.35f));
        c.fill(
            {90, 160, 310, 186}, [](Vec p) { return ellipse(p, 200, 174, 110, 11); },
            shade(main, 0.75f));
        c.solid(
            {160, 270, 240, 300}, [](Vec p) { return box(p, 200, 288, 40, 12, 6); },
            shade(main, 0.8f));
        gloss(130, 215, 20, 26);
    } else if (type == "Pens") {
        // Along the direction (0.82, -0.57): tip at the lower left, cap at the upper right.
        soft(200, 318, 150, 14);
        c.solid(
            {80, 240, 120, 300},
            [](Vec p) {
                return polygon<3>(p, {{{67, 291}, {94, 250}, {114, 280}}});
            },
            Rgb{238, 214, 176});
        c.fill(
            {60, 270, 90, 300},
            [](Vec p) {
                return polygon<3>(p, {{{67, 291}, {78, 274}, {86, 286}}});
            },
            shade(main, 0.6f));
        // The barrel's lower end lies near (104, 265), the middle of the wooden tip's wide side
        // from (94, 250) to (114, 280). Moving or turning the barrel means moving both triangles
        // as well.
        c.solid(
            {60, 90, 340, 300}, [](Vec p) { return turnedBox(p, 210, 190, 130, 18, 9, -35); },
            main);
        c.solid(
            {260, 90, 340, 160}, [](Vec p) { return turnedBox(p, 300, 126, 36, 21, 8, -35); },
            shade(main, 0.75f));
        c.solid(
            {240, 80, 320, 140}, [](Vec p) { return turnedBox(p, 276, 110, 40, 5, 3, -35); },
            steel);
    } else if (type == "Notebooks") {
        soft(200, 330, 130, 14);
        c.solid(
            {95, 60, 305, 330}, [](Vec p) { return box(p, 200, 195, 105, 135, 12); }, main);
        // Seven binding rings, from y = 90 to y = 306 in steps of 36, set over the left edge of
        // the cover.
        for (int i = 0; i < 7; ++i) {
            const float y = 90 + static_cast<float>(i) * 36;
            c.solid(
                {84, y - 10, 116, y + 10}, [y](Vec p) { return ring(p, 100, y, 8, 3); }, steel);
        }
        c.fill(
            {140, 100, 280, 150}, [](Vec p) { return box(p, 210, 125, 68, 24, 6); }, white, 0.9f);
        for (int i = 0; i < 3; ++i) {
            const float y = 190 + static_cast<float>(i) * 34;
            c.fill(
                {140, y - 3, 280, y + 3}, [y](Vec p) { return box(p, 210, y, 68, 3, 2); },
                tint(main, 0.5f));
        }
    } else if (type == "Folders") {
        soft(200, 330, 150, 14);
        // The tab starts at y = 64 and its lower part ends up behind the front cover painted
        // later, so just the upper strip shows.
        c.solid(
            {80, 60, 230, 110}, [](Vec p) { return box(p, 150, 88, 70, 24, 10); },
            shade(main, 0.85f));
        c.fill(
            {90, 80, 310, 120}, [](Vec p) { return box(p, 200, 110, 104, 12, 4); }, white);
        c.solid(
            {60, 95, 340, 325}, [](Vec p) { return box(p, 200, 210, 140, 112, 14); }, main);
        c.fill(
            {60, 160, 340, 325}, [](Vec p) { return box(p, 200, 242, 140, 80, 12); },
            tint(main, 0.15f));
        c.fill(
            {160, 230, 240, 250}, [](Vec p) { return box(p, 200, 240, 40, 8, 4); },
            shade(main, 0.7f));
    } else if (type == "Balls") {
        soft(200, 322, 120, 16);
        c.solid(
            {80, 80, 320, 320}, [](Vec p) { return circle(p, 200, 200, 120); }, main);
        c.fill(
            {80, 80, 320, 320},
            [](Vec p) {
                // The stripe is the overlap of a disc and a slanted band reaching 22 units above
                // and below its middle line, which passes y = 165 at x = 300. The disc's radius is
                // 117, not 120, so a thin edge of the ball's own colour remains.
                return std::max(circle(p, 200, 200, 117),
                                std::fabs((p.y - 200) + 0.35f * (p.x - 200)) - 22);
            },
            white, 0.95f);
        gloss(160, 150, 34, 24);
    } else if (type == "Blocks") {
        soft(200, 322, 150, 14);
        // Centre of each block and its change of colour: zero or more is a tint, less than zero a
        // shade, so -0.2 becomes a factor of 0.8. The third block rests on the lower two, its
        // bottom at y = 200 against their tops at 202.
        const std::array<std::pair<Vec, float>, 3> blocks = {
            {{{140, 256}, 0.0f}, {{262, 256}, 0.3f}, {{200, 146}, -0.2f}}};
        // Needs one letter for each block, as both are read with the same index.
        const char* letters[] = {"A", "B", "C"};
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Vec at = blocks[i].first;
            const Rgb colour = blocks[i].second >= 0 ? tint(main, blocks[i].second)
                                                     : shade(main, 1 + blocks[i].second);
            c.solid(
                {at.x - 56, at.y - 56, at.x + 56, at.y + 56},
                [at](Vec p) { return box(p, at.x, at.y, 54, 54, 10); }, colour);
            c.fill(
                {at.x - 40, at.y - 40, at.x + 40, at.y + 40},
                [at](Vec p) { return box(p, at.x, at.y, 40, 40, 8); }, white, 0.85f);
            // Half of a letter's size at cell 5, which is 25 by 35, is taken off to centre it; the
            // offsets must follow if the cell size changes.
            c.text(letters[i], at.x - 12.5f, at.y - 17.5f, 5, shade(colour, 0.8f));
        }
    } else if (type == "Cars") {
        soft(200, 300, 160, 14);
        // The cabin and its windows come before the body, which hides their lower edges from y =
        // 170 down.
        c.solid(
            {110, 110, 280, 200}, [](Vec p) { return box(p, 192, 160, 82, 44, 24); },
            shade(main, 0.9f));
        c.fill(
            {126, 126, 186, 176}, [](Vec p) { return box(p, 156, 154, 28, 24, 8); }, glass);
        c.fill(
            {198, 126, 258, 176}, [](Vec p) { return box(p, 228, 154, 28, 24, 8); }, glass);
        c.solid(
            {56, 170, 344, 262}, [](Vec p) { return box(p, 200, 216, 144, 46, 20); }, main);
        for (float x : {118.0f, 282.0f}) {
            c.solid(
                {x - 36, 232, x + 36, 304}, [x](Vec p) { return circle(p, x, 268, 34); },
                Rgb{58, 60, 68});
            c.fill(
                {x - 14, 254, x + 14, 282}, [x](Vec p) { return circle(p, x, 268, 13); }, steel);
        }
        c.fill(
            {320, 190, 344, 212}, [](Vec p) { return box(p, 332, 200, 10, 8, 3); },
            Rgb{255, 224, 120});
    } else if (type == "Hammers") {
        soft(200, 326, 140, 14);
        // The handle goes first and the head covers its top; both are turned by the same -12
        // degrees so that they stay at right angles.
        c.solid(
            {150, 120, 250, 330}, [](Vec p) { return turnedBox(p, 200, 224, 18, 102, 12, -12); },
            main);
        c.solid(
            {90, 70, 310, 150}, [](Vec p) { return turnedBox(p, 196, 108, 104, 30, 8, -12); },
            steel);
        c.fill(
            {90, 70, 160, 150}, [](Vec p) { return turnedBox(p, 118, 114, 22, 28, 6, -12); },
            shade(steel, 0.82f));
    } else if (type == "Screwdrivers") {
        soft(200, 330, 90, 12);
        // The blade runs up to y = 178 and the grip, painted later, reaches down to 188, so no gap
        // shows between them.
        c.solid(
            {188, 180, 212, 320}, [](Vec p) { return box(p, 200, 250, 10, 72, 3); }, steel);
        c.solid(
            {190, 312, 210, 332},
            [](Vec p) {
                return polygon<3>(p, {{{190, 316}, {210, 316}, {200, 332}}});
            },
            shade(steel, 0.8f));
        c.solid(
            {158, 50, 242, 190}, [](Vec p) { return box(p, 200, 118, 40, 70, 22); }, main);
        for (float x : {182.0f, 200.0f, 218.0f})
            c.fill(
                {x - 4, 70, x + 4, 170}, [x](Vec p) { return box(p, x, 120, 3, 48, 3); },
                shade(main, 0.72f));
    } else if (type == "Wrenches") {
        soft(200, 322, 140, 14);
        c.solid(
            {90, 90, 310, 310}, [](Vec p) { return turnedBox(p, 200, 200, 120, 16, 10, -40); },
            main);
        c.solid(
            {70, 230, 150, 330}, [](Vec p) { return ring(p, 108, 282, 30, 12); }, main);
        // Taking the larger of a shape and a negated second shape cuts the second out of the
        // first. At (308, 98) the circle gives about -24 but the negated box gives 20, so the
        // point is outside. The box's corner at (330, 78) lies beyond the circle's radius, which
        // opens the jaw to the upper right.
        c.solid(
            {250, 60, 350, 160},
            [](Vec p) { return std::max(circle(p, 294, 112, 44), -box(p, 308, 98, 22, 20, 4)); },
            main);
        gloss(180, 200, 40, 6);
    } else if (type == "Planters") {
        soft(200, 326, 120, 14);
        // Position and angle of each leaf, leaning outwards on both sides. The leaves come before
        // the pot so that it hides their lower ends. The lambda copies x, y and a by name because
        // structured bindings could not be captured directly before C++20.
        for (auto [x, y, a] : {std::array<float, 3>{150, 130, -30},
                               {250, 130, 30},
                               {200, 110, 0},
                               {120, 170, -60},
                               {280, 170, 60}})
            c.solid(
                {x - 80, y - 80, x + 80, y + 80},
                [x = x, y = y, a = a](Vec p) { return turnedBox(p, x, y, 20, 62, 19, a); }, leaf);
        c.solid(
            {100, 170, 300, 320},
            [](Vec p) {
                return polygon<4>(p, {{{110, 190}, {290, 190}, {258, 318}, {142, 318}}});
            },
            main);
        c.solid(
            {92, 176, 308, 212}, [](Vec p) { return box(p, 200, 194, 106, 16, 6); },
            shade(main, 0.85f));
    } else {
        // Watering cans, and anything else.
        soft(200, 322, 150, 14);
        c.solid(
            {250, 110, 360, 240}, [](Vec p) { return turnedBox(p, 300, 176, 62, 12, 6, -40); },
            shade(main, 0.85f));
        c.solid(
            {318, 100, 370, 150}, [](Vec p) { return circle(p, 344, 124, 20); }, shade(main, 0.7f));
        // Keeps the half of the ring above y = 150; its two ends vanish behind the body, which
        // starts at y = 142 and is painted afterwards.
        c.solid(
            {110, 70, 250, 190},
            [](Vec p) { return std::max(ring(p, 180, 150, 58, 11), p.y - 150); },
            shade(main, 0.8f));
        c.solid(
            {90, 140, 270, 316}, [](Vec p) { return box(p, 180, 228, 88, 86, 26); }, main);
        gloss(130, 210, 16, 50);
    }
}

// Groups 1 to 4 have their own pale background; any other number shares the green one.
Rgb backgroundOf(std::int64_t group) {
    switch (group) {
    case 1:
        return {252, 244, 232};
    case 2:
        return {234, 243, 252};
    case 3:
        return {255, 247, 222};
    case 4:
        return {238, 240, 244};
    default:
        return {234, 247, 236};
    }
}

} // namespace

// Slot 0 is the main picture and 1 to 3 are variations of it. Another slot number is drawn like
// the main view, though a positive one still appears in the label.
std::string stockPicture(const StockItem& item, int slot) {
    Canvas c(400, 400);
    const Rgb back = backgroundOf(item.groupid);
    c.gradient(slot == 3 ? tint(back, 0.5f) : back, white);
    switch (slot) {
    case 1:
        c.setView(1, true, 0, 0); // the other side
        break;
    case 2:
        // Enlarging by 1.25 would push the product to the lower right; the offset brings it back,
        // as 200 × 1.25 - 50 = 200 across and 198 down.
        c.setView(1.25f, false, -50, -52); // close up
        break;
    case 3:
        // A smaller view, centred across (200 × 0.72 + 56 = 200) and moved up a little (184 down),
        // on the paler background chosen above.
        c.setView(0.72f, false, 56, 40);
        break;
    default:
        break;
    }
    drawProduct(c, item.type, colourOf(item.colour));
    // Back to the plain view, or the label would come out mirrored in slot 1 and displaced in
    // slots 2 and 3.
    c.setView(1, false, 0, 0);

    const Rgb ink{72, 74, 86};
    std::string label = item.partno;
    if (slot > 0)
        label += "-" + std::to_string(slot);
    // The plate reaches 10 units beyond the label on both sides. A label of 5 characters is 116
    // wide, so the plate spans 14 to 150 around text that starts at 24.
    c.fill(
        {14, 352, 34 + textWidth(label, 4), 388},
        [&](Vec p) {
            return box(p, 24 + textWidth(label, 4) / 2, 370, 10 + textWidth(label, 4) / 2, 18, 9);
        },
        white, 0.85f);
    c.text(label, 24, 356, 4, ink);
    c.text(item.band, 20, 18, 2.5f, shade(ink, 1.4f), 0.8f);
    return c.jpeg();
}

std::string brandPicture(const std::string& band, int index) {
    static const std::array<Rgb, 8> colours = {{{214, 64, 62},
                                                {52, 110, 206},
                                                {58, 158, 92},
                                                {238, 150, 40},
                                                {138, 84, 186},
                                                {32, 156, 158},
                                                {220, 96, 150},
                                                {90, 96, 112}}};
    // The index wraps round the palette, so index 9 takes the same colour as 1.
    const Rgb colour = colours[static_cast<std::size_t>(index) % colours.size()];
    Canvas c(430, 160);
    c.gradient(tint(colour, 0.9f), white);
    c.setView(1, false, 0, 0);
    c.solid(
        {24, 20, 144, 140}, [](Vec p) { return circle(p, 84, 80, 58); }, colour);
    // An empty band gives an empty initial, which text() draws as nothing.
    const std::string initial = band.substr(0, 1);
    c.text(initial, 84 - textWidth(initial, 10) / 2, 45, 10, white);
    // Shrinks long names to at most 250 units: 10 characters are 59 cells wide and get a cell of
    // about 4.2, while up to 8 characters keep the full 5. The inner max avoids dividing by zero
    // for an empty name.
    const float cell = std::min(5.0f, 250.0f / std::max(1.0f, textWidth(band, 1)));
    c.text(band, 160, 80 - 3.5f * cell - 8, cell, shade(colour, 0.85f));
    c.fill(
        {160, 108, 410, 114}, [](Vec p) { return box(p, 285, 111, 125, 3, 2); }, colour, 0.6f);
    c.text("QUALITY GOODS", 160, 122, 2, shade(colour, 0.7f), 0.8f);
    return c.jpeg(90);
}

std::string advertPicture(int index, const std::string& title, const std::string& subtitle,
                          const std::vector<StockItem>& items) {
    static const std::array<std::pair<Rgb, Rgb>, 3> themes = {{
        {{236, 96, 84}, {246, 178, 92}},
        {{48, 120, 200}, {92, 196, 210}},
        {{92, 160, 86}, {196, 214, 96}},
    }};
    const auto& theme = themes[static_cast<std::size_t>(index) % themes.size()];
    Canvas c(1080, 384);
    c.horizontalGradient(theme.first, theme.second);
    c.setView(1, false, 0, 0);
    c.fill(
        {-60, 220, 520, 520}, [](Vec p) { return circle(p, 200, 470, 280); }, white, 0.12f);
    // Titles keep left of the product circles, which start at x = 536.
    const float big = std::min(9.0f, 470.0f / std::max(1.0f, textWidth(title, 1)));
    const float small = std::min(4.5f, 470.0f / std::max(1.0f, textWidth(subtitle, 1)));
    // The same title in a darker, half-transparent colour goes first and serves as a drop shadow
    // for the white one.
    c.text(title, 54, 74, big, shade(theme.first, 0.55f), 0.35f);
    c.text(title, 48, 68, big, white);
    c.text(subtitle, 52, 168, small, white, 0.92f);
    c.fill(
        {48, 240, 320, 300}, [](Vec p) { return box(p, 184, 270, 136, 30, 30); }, white);
    c.text("SHOP NOW", 84, 256, 4, theme.first);

    // At most three products are shown and further items are ignored; the centres at 620, 790 and
    // 960 fill the banner, and a fourth at 1130 would lie beyond its 1080 width. Fewer items leave
    // their places empty.
    const std::size_t shown = std::min<std::size_t>(items.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const float cx = 620 + static_cast<float>(i) * 170;
        c.setView(1, false, 0, 0);
        c.fill(
            {cx - 84, 110, cx + 84, 278}, [cx](Vec p) { return circle(p, cx, 194, 84); }, white,
            0.92f);
        // At 0.42 the 400-unit design square measures 168, exactly the circle's diameter, and the
        // offset puts its corner at the corner of the circle's bounds.
        c.setView(0.42f, false, cx - 84, 110);
        drawProduct(c, items[i].type, colourOf(items[i].colour));
        // The part number below is placed in banner coordinates, so the product's view has to go
        // first.
        c.setView(1, false, 0, 0);
        c.text(items[i].partno, cx - textWidth(items[i].partno, 3) / 2, 300, 3, white);
    }
    return c.jpeg(88);
}

std::string logoPicture(const std::string& text) {
    const Rgb teal{28, 140, 150};
    Canvas c(300, 300);
    c.gradient(white, {240, 246, 248});
    c.setView(1, false, 0, 0);
    c.solid(
        {20, 20, 280, 280}, [](Vec p) { return circle(p, 150, 150, 128); }, teal);
    c.fill(
        {20, 20, 280, 280}, [](Vec p) { return ring(p, 150, 150, 112, 3); }, white, 0.8f);
    // Fits the text into 190 units inside the ring, with a cell of 8 at most: four characters are
    // 23 cells wide and get 8, five are 29 wide and get about 6.6.
    const float cell = std::min(8.0f, 190.0f / std::max(1.0f, textWidth(text, 1)));
    // Centred across, and 10 units above the middle to leave room for the fixed second line, which
    // starts at y = 196.
    c.text(text, 150 - textWidth(text, cell) / 2, 150 - 3.5f * cell - 10, cell, white);
    c.text("TRADING", 150 - textWidth("TRADING", 3) / 2, 196, 3, tint(teal, 0.7f));
    return c.jpeg(90);
}

} // namespace solk
