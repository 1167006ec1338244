#pragma once
// Texture2D: an RGBA8 picture held in memory. Rows are stored bottom row first, so pixel (0, 0)
// is the bottom-left corner, as sprite rectangles and UV coordinates count. PNG files (and the
// other formats the decoder knows) are read and written top row first; the flip happens here.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
 public:
  // A width x height texture of transparent black. Negative sizes are taken as 0.
  Texture2D(int width, int height, std::string name = "");

  // 4 bytes per pixel (r, g, b, a), width * height pixels, bottom row first. Writable access
  // counts as a change of the pixels (see version).
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::vector<std::uint8_t>& pixels() {
    ++_version;
    return _pixels;
  }
  // Changes whenever the pixels may have: SetPixel, Fill, LoadImage and writable pixels() each
  // count up, so a renderer that keeps a copy knows to take a new one.
  std::uint64_t version() const { return _version; }

  // The pixel at (x, y), components in [0, 1]. Throws ArgumentOutOfRangeError outside the texture.
  Color GetPixel(int x, int y) const;
  // Stores c clamped to [0, 1] and rounded to 8 bits.
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);

  // Replaces size and pixels with the decoded image (PNG, JPEG, ...). False, leaving the texture
  // unchanged, when the bytes are not an image.
  bool LoadImage(const std::uint8_t* data, std::size_t size);
  bool LoadImage(const std::vector<std::uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }
  // The texture as PNG bytes.
  std::vector<std::uint8_t> EncodeToPNG() const;

  // Reads an image file; the texture is named after the file's stem. Throws IOError.
  static std::shared_ptr<Texture2D> LoadFile(const std::string& path);
  // Writes the texture as a PNG file. Throws IOError.
  void SavePNG(const std::string& path) const;

 private:
  void CheckInside(int x, int y) const;

  std::vector<std::uint8_t> _pixels;
  std::uint64_t _version = 0;
};

}  // namespace engine
