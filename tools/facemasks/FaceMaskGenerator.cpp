// Draws the face-mask pictures of the item catalogue as 128 x 128 PNG files.
// Usage: facemask-generator <output folder>
// Each picture is a stack of filled shapes (signed distances), covered with 4 x 4 samples per
// pixel for smooth edges. The output depends only on this file, so the PNGs can be regenerated
// byte for byte.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;

// Channels run from 0 to 1 and are not premultiplied by alpha.
struct Rgba {
  float r, g, b, a;
};

constexpr Rgba kRed{0.86f, 0.12f, 0.12f, 1.0f};
constexpr Rgba kDarkRed{0.62f, 0.05f, 0.07f, 1.0f};
constexpr Rgba kGold{0.98f, 0.78f, 0.20f, 1.0f};
constexpr Rgba kDarkGold{0.80f, 0.55f, 0.10f, 1.0f};
constexpr Rgba kWhite{1.0f, 0.98f, 0.95f, 1.0f};
constexpr Rgba kBlack{0.12f, 0.10f, 0.10f, 1.0f};
constexpr Rgba kPink{0.98f, 0.62f, 0.70f, 1.0f};
constexpr Rgba kYellow{1.0f, 0.86f, 0.25f, 1.0f};

// A shape is a signed distance in pixels: negative inside.
using Shape = std::function<float(float x, float y)>;

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled-circle distance; exact enough for drawing.
  return [=](float x, float y) {
    // k is 1 on the outline, and scaling by the shorter radius understates distances along the
    // longer axis. With radii 48 and 42, a point 10 px beyond the long end gives (58/48 - 1) * 42
    // = 8.75, so a Ring comes out slightly thicker there.
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
  };
}

// hw and hh are half extents that already include the rounding. Box(64, 110, 34, 5, 4) spans x 30
// to 98 and y 105 to 115; at its corner (98, 115) both q values are 4, giving 5.66 - 4 = 1.66, so
// the corner is cut off.
Shape Box(float cx, float cy, float hw, float hh, float radius = 0.0f) {
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - hw + radius;
    const float qy = std::fabs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Shape Segment(float ax, float ay, float bx, float by, float halfWidth) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Projects the point onto the line and clamps to the ends, which gives the stroke round caps.
    // The two ends must differ, or this divides by zero.
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
  };
}

// A convex polygon, vertices in either winding order.
Shape Polygon(std::vector<std::pair<float, float>> points) {
  // Twice the signed area by the shoelace formula; only its sign is used, to tell the winding
  // order.
  float area = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [ax, ay] = points[i];
    const auto [bx, by] = points[(i + 1) % points.size()];
    area += ax * by - bx * ay;
  }
  const float winding = area >= 0.0f ? 1.0f : -1.0f;
  return [=](float x, float y) {
    float distance = -1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto [ax, ay] = points[i];
      const auto [bx, by] = points[(i + 1) % points.size()];
      const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
      // The cross product over the edge length is the distance to that edge's line, and winding
      // makes the inner side negative. The largest value wins, so a point is inside only when it
      // is inside every edge; this is why the polygon must be convex.
      distance = std::max(distance, -winding * cross / std::hypot(bx - ax, by - ay));
    }
    return distance;
  };
}

// The band is centred on the outline: Ring(Circle(64, 64, 56), 2) covers radii 54 to 58.
Shape Ring(Shape shape, float halfWidth) {
  return [=](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}

Shape Intersect(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Negating b swaps its inside and outside, so the larger value is negative only within a and
// outside b.
Shape Subtract(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// A row-major picture that starts fully transparent. Fills blend over what is already there, so
// the order of calls is the layering from back to front.
class Canvas {
 public:
  Canvas() : _pixels(kSize * kSize, Rgba{0, 0, 0, 0}) {}

  // Paints shape over the picture in colour (source-over).
  void Fill(const Shape& shape, Rgba colour) {
    for (int py = 0; py < kSize; ++py) {
      for (int px = 0; px < kSize; ++px) {
        int covered = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875
            // within the pixel.
            const float x = px + (sx + 0.5f) / kSamples;
            const float y = py + (sy + 0.5f) / kSamples;
            if (shape(x, y) <= 0.0f) ++covered;
          }
        }
        if (covered == 0) continue;
        // Coverage scales the alpha: 8 of 16 samples inside an opaque shape give 0.5.
        const float a = colour.a * covered / float(kSamples * kSamples);
        Rgba& d = _pixels[py * kSize + px];
        const float outA = a + d.a * (1 - a);
        // Dividing by outA returns the blend to unpremultiplied colour. Half coverage over a
        // transparent pixel keeps the full colour with alpha 0.5, so edges gain no dark fringe.
        const auto mix = [&](float s, float t) { return outA > 0 ? (s * a + t * d.a * (1 - a)) / outA : 0.0f; };
        d = Rgba{mix(colour.r, d.r), mix(colour.g, d.g), mix(colour.b, d.b), outA};
      }
    }
  }

  bool Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes(kSize * kSize * 4);
    const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int i = 0; i < kSize * kSize; ++i) {
      bytes[i * 4 + 0] = to8(_pixels[i].r);
      bytes[i * 4 + 1] = to8(_pixels[i].g);
      bytes[i * 4 + 2] = to8(_pixels[i].b);
      bytes[i * 4 + 3] = to8(_pixels[i].a);
    }
    // The last argument is the row stride in bytes, 128 * 4 = 512.
    return stbi_write_png(path.c_str(), kSize, kSize, 4, bytes.data(), kSize * 4) != 0;
  }

 private:
  std::vector<Rgba> _pixels;
};

void LuckyCat(Canvas& c) {
  c.Fill(Polygon({{22, 14}, {54, 40}, {22, 58}}), kWhite);
  c.Fill(Polygon({{106, 14}, {106, 58}, {74, 40}}), kWhite);
  c.Fill(Polygon({{27, 24}, {46, 40}, {27, 50}}), kPink);
  c.Fill(Polygon({{101, 24}, {101, 50}, {82, 40}}), kPink);
  // The face covers the inner parts of the ears drawn before it.
  c.Fill(Ellipse(64, 70, 48, 42), kWhite);
  c.Fill(Ring(Ellipse(64, 70, 48, 42), 1.5f), kDarkGold);
  // y grows downwards, so the box over y 58 to 66 keeps just the upper half of a ring centred at y
  // 66, an eye arched upwards. The mouth below uses a box under its ring's centre to keep the
  // lower arc instead.
  c.Fill(Intersect(Ring(Circle(46, 66, 8), 2.2f), Box(46, 62, 10, 4)), kBlack);
  c.Fill(Intersect(Ring(Circle(82, 66, 8), 2.2f), Box(82, 62, 10, 4)), kBlack);
  c.Fill(Polygon({{58, 76}, {70, 76}, {64, 83}}), kPink);
  c.Fill(Segment(30, 80, 50, 84, 1.2f), kBlack);
  c.Fill(Segment(30, 90, 50, 88, 1.2f), kBlack);
  c.Fill(Segment(98, 80, 78, 84, 1.2f), kBlack);
  c.Fill(Segment(98, 90, 78, 88, 1.2f), kBlack);
  c.Fill(Intersect(Ring(Circle(64, 84, 9), 1.8f), Box(64, 92, 10, 4)), kBlack);
  c.Fill(Box(64, 110, 34, 5, 4), kRed);
  c.Fill(Circle(64, 116, 8), kGold);
  c.Fill(Segment(58, 118, 70, 118, 1.2f), kDarkGold);
}

void Lantern(Canvas& c) {
  c.Fill(Segment(64, 4, 64, 16, 2.0f), kDarkGold);
  c.Fill(Box(64, 20, 20, 6, 3), kGold);
  c.Fill(Ellipse(64, 62, 46, 40), kRed);
  // Both ribs share the body's centre and height of 40, so they meet at its top and bottom.
  for (float rx : {34.0f, 18.0f}) c.Fill(Ring(Ellipse(64, 62, rx, 40), 1.5f), kDarkRed);
  c.Fill(Segment(64, 22, 64, 102, 1.5f), kDarkRed);
  c.Fill(Circle(64, 62, 14), kGold);
  c.Fill(Box(64, 62, 5, 5), kRed);
  c.Fill(Box(64, 104, 20, 6, 3), kGold);
  for (float x : {56.0f, 64.0f, 72.0f}) c.Fill(Segment(x, 110, x, 124, 1.6f), kRed);
}

void GoldIngot(Canvas& c) {
  // The box starts at y 56 and cuts the ellipse flat there; the ellipse drawn later spans y 40 to
  // 84 and so rises 16 px above that rim.
  const Shape boat = Intersect(Ellipse(64, 58, 58, 46), Box(64, 86, 60, 30));
  c.Fill(boat, kGold);
  c.Fill(Ring(boat, 1.5f), kDarkGold);
  c.Fill(Ellipse(64, 62, 26, 22), kGold);
  c.Fill(Ring(Ellipse(64, 62, 26, 22), 1.5f), kDarkGold);
  c.Fill(Polygon({{8, 58}, {30, 52}, {38, 66}}), kDarkGold);
  c.Fill(Polygon({{120, 58}, {90, 66}, {98, 52}}), kDarkGold);
  c.Fill(Ellipse(56, 52, 8, 5), kWhite);
}

void Smiley(Canvas& c) {
  c.Fill(Circle(64, 64, 56), kYellow);
  c.Fill(Ring(Circle(64, 64, 56), 2.0f), kDarkGold);
  c.Fill(Ellipse(44, 52, 6, 10), kBlack);
  c.Fill(Ellipse(84, 52, 6, 10), kBlack);
  // The box starts at y 74, below the ring's centre at 66, which leaves only the lower arc as the
  // smile.
  c.Fill(Intersect(Ring(Circle(64, 66, 30), 4.0f), Box(64, 90, 40, 16)), kBlack);
  c.Fill(Ellipse(30, 78, 9, 6), kPink);
  c.Fill(Ellipse(98, 78, 9, 6), kPink);
}

void FuCharm(Canvas& c) {
  const Shape diamond = Polygon({{64, 4}, {124, 64}, {64, 124}, {4, 64}});
  c.Fill(diamond, kRed);
  c.Fill(Ring(Polygon({{64, 12}, {116, 64}, {64, 116}, {12, 64}}), 2.0f), kGold);
  // The 20 px square hole lets the red diamond underneath show through.
  c.Fill(Subtract(Circle(64, 64, 30), Box(64, 64, 10, 10)), kGold);
  c.Fill(Ring(Circle(64, 64, 24), 1.2f), kDarkGold);
  c.Fill(Segment(64, 100, 64, 127, 2.0f), kGold);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // Each name becomes the file name, so renaming an entry renames its PNG.
  const std::pair<const char*, void (*)(Canvas&)> pictures[] = {
      {"LuckyCat", LuckyCat}, {"Lantern", Lantern}, {"GoldIngot", GoldIngot}, {"Smiley", Smiley}, {"FuCharm", FuCharm}};
  for (const auto& [name, draw] : pictures) {
    Canvas canvas;
    draw(canvas);
    const std::string path = folder + "/" + name + ".png";
    // The first failed write ends the run with code 1; pictures already written stay in the
    // folder. Wrong usage returns 2 instead.
    if (!canvas.Save(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
