/*
 * Holds pixels as bytes, bottom row first, and converts at the edges: colours pass through ToByte,
 * and whole images through CopyFlipped on the way from the decoder and to the encoder. LoadFile
 * and SavePNG wrap LoadImage and EncodeToPNG with file access and turn their failures into
 * IOError. The pixel buffer must hold width * height * 4 bytes, because pixel access and encoding
 * compute offsets from the size alone.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Errors.h"

// The decoder and encoder are header-only; their implementation is compiled here, once.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

constexpr int kChannels = 4;

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Copies rows of an image between top-first and bottom-first order (the flip is its own inverse).
void CopyFlipped(const std::uint8_t* src, std::uint8_t* dst, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * kChannels;
  for (int y = 0; y < height; ++y) {
    // With height 3, source row 0 lands in row 2 and row 1 stays in place. src and dst must not
    // overlap, as memcpy requires.
    std::memcpy(dst + static_cast<std::size_t>(height - 1 - y) * row, src + static_cast<std::size_t>(y) * row, row);
  }
}

// Write callback for the PNG encoder, which may deliver its output in several pieces; context is
// the vector that collects them.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// The buffer is sized from width() and height(), which the base class has already clamped, not
// from the raw arguments that may be negative.
Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(width, height, std::move(name)),
      _pixels(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height()) * kChannels, 0) {}

void Texture2D::CheckInside(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) {
    throw ArgumentOutOfRangeError("Texture2D: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") is outside the " + std::to_string(width()) + "x" + std::to_string(height()) +
                                  " texture");
  }
}

Color Texture2D::GetPixel(int x, int y) const {
  CheckInside(x, y);
  // In a texture 10 wide, pixel (3, 2) is number 23 and starts at byte 92. The cast widens the
  // product before it can overflow int.
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * width() + x) * kChannels];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  CheckInside(x, y);
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * width() + x) * kChannels];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++_version;
}

void Texture2D::Fill(const Color& c) {
  const std::uint8_t px[kChannels] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (std::size_t i = 0; i < _pixels.size(); i += kChannels) std::memcpy(&_pixels[i], px, kChannels);
  ++_version;
}

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size) {
  // The decoder takes its length as an int, so larger inputs are refused before the cast below.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
  int w = 0;
  int h = 0;
  int channelsInFile = 0;
  // Asking for kChannels makes the decoder return RGBA whatever the file holds; channelsInFile is
  // only an output it fills.
  stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channelsInFile, kChannels);
  if (!decoded) return false;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kChannels);
  CopyFlipped(decoded, pixels.data(), w, h);
  stbi_image_free(decoded);
  // Size and pixels change together, and only after decoding and flipping are done.
  SetSize(w, h);
  _pixels = std::move(pixels);
  ++_version;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (width() == 0 || height() == 0) return out;
  std::vector<std::uint8_t> topFirst(_pixels.size());
  CopyFlipped(_pixels.data(), topFirst.data(), width(), height());
  stbi_write_png_to_func(&AppendBytes, &out, width(), height(), kChannels, topFirst.data(), width() * kChannels);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError("Texture2D: cannot open '" + path + "'");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<Texture2D>(0, 0, std::filesystem::path(path).stem().string());
  if (!texture->LoadImage(bytes)) {
    throw IOError("Texture2D: '" + path + "' is not a readable image (" + stbi_failure_reason() + ")");
  }
  return texture;
}

void Texture2D::SavePNG(const std::string& path) const {
  const std::vector<std::uint8_t> bytes = EncodeToPNG();
  if (bytes.empty()) throw IOError("Texture2D: cannot encode an empty texture to '" + path + "'");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a write error that shows only then, such as a full disk, is
  // still caught by the test below.
  out.close();
  if (!out) throw IOError("Texture2D: cannot write '" + path + "'");
}

}  // namespace engine
