/*
 * Builds audio clips, either from a stated length or from samples. LoadWav reads the whole file
 * into memory, walks its chunks to find the format and the sample bytes, converts each sample to
 * float and hands the result to Create. Create derives the length from the number of frames, so
 * length and data agree for clips made that way.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Errors.h"

namespace engine {
namespace {

// Assembles little-endian bytes whatever the host's byte order. The top byte is widened to
// unsigned first, because shifting it as an int could run into the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

float Sample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    // Copied rather than read through a cast pointer, as p need not be aligned for a float.
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    // 8-bit WAVE samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
    // about 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and subtracting 16777216 gives
      // -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : Asset(std::move(name)),
      _length(lengthSeconds < 0.0f ? 0.0f : lengthSeconds),
      _frequency(frequency < 1 ? 1 : frequency),
      _channels(channels < 1 ? 1 : channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  channels = channels < 1 ? 1 : channels;
  frequency = frequency < 1 ? 1 : frequency;
  // The integer division counts whole frames only: 5 samples in 2 channels make 2 frames. Both
  // divisors were raised to at least 1 above.
  const float length = static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
  auto clip = std::make_shared<AudioClip>(std::move(name), length, frequency, channels);
  clip->_data = std::move(samples);
  return clip;
}

int AudioClip::samples() const {
  if (hasData()) return static_cast<int>(_data.size() / static_cast<size_t>(_channels));
  // Without data the count is estimated from the length, rounded so that float error does not lose
  // a frame: 1.5 s at 44100 Hz gives 66150.
  return static_cast<int>(std::lround(static_cast<double>(_length) * _frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError("AudioClip: cannot open '" + path + "'");
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto bad = [&](const std::string& why) { return IOError("AudioClip: '" + path + "' is not a readable WAVE file (" + why + ")"); };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    throw bad("no RIFF/WAVE header");
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    const std::uint32_t size = U32(&b[pos + 4]);
    const std::uint8_t* body = &b[pos + 8];
    const size_t available = b.size() - (pos + 8);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      format = U16(body);
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      // The extensible form keeps its actual format code at byte 24 of the chunk, hence the need
      // for 26 bytes.
      if (format == 0xFFFE && size >= 26 && available >= 26) format = U16(body + 24);  // extensible
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      data = body;
      // A data chunk that claims more bytes than the file holds is cut to what is there.
      dataSize = std::min<size_t>(size, available);
    }
    // Chunks are padded to even sizes: a 5-byte body advances 8 + 5 + 1 = 14. Unrecognized chunks
    // are passed over the same way.
    pos += 8 + size + (size & 1u);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) throw bad("unsupported sample format");
  if (channels < 1 || rate < 1) throw bad("bad format chunk");
  if (!data) throw bad("no data chunk");
  // The checks above leave bits at 8 or more and channels at 1 or more, so neither the step nor
  // the modulo below uses zero.
  const size_t step = static_cast<size_t>(bits / 8);
  std::vector<float> samples;
  samples.reserve(dataSize / step);
  for (size_t i = 0; i + step <= dataSize; i += step) samples.push_back(Sample(data + i, bits, isFloat));
  // Drops a trailing partial frame: 7 samples in 2 channels become 6.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  return Create(std::filesystem::path(path).stem().string(), std::move(samples), channels, rate);
}

}  // namespace engine
