// Draws the game's short sound effects as 16-bit mono WAV files into the folder given as the
// only argument. Deterministic: the same program writes the same bytes every time (the noise
// comes from a fixed-seed generator), so the files are committed and only regenerated to change
// them.
//
//   Knock.wav        a dull thump: a falling low tone with a burst of filtered noise
//   CoinSpawn.wav    a bright ring: two inharmonic partials of a small metal disc
//   CoinHit.wav      a short click of a coin on wood
//   CoinArrival.wav  a two-note rising chime
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

// A small linear congruential generator: the same noise on every machine.
class Noise {
 public:
  double Next() {
    _state = _state * 1664525u + 1013904223u;
    return static_cast<double>(_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }

 private:
  std::uint32_t _state = 12345u;
};

std::vector<double> Samples(double seconds) { return std::vector<double>(static_cast<size_t>(seconds * kRate), 0.0); }

double Time(size_t i) { return static_cast<double>(i) / kRate; }

// A decaying sine whose frequency slides from f0 to f1 over the sound.
void AddTone(std::vector<double>& s, double f0, double f1, double amplitude, double decay) {
  double phase = 0;
  const double length = Time(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Time(i);
    const double f = f0 + (f1 - f0) * (t / length);
    phase += kTwoPi * f / kRate;
    s[i] += amplitude * std::exp(-t * decay) * std::sin(phase);
  }
}

// Noise through a one-pole low-pass filter, decaying.
void AddNoise(std::vector<double>& s, double amplitude, double decay, double smoothing) {
  Noise noise;
  double y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    y += (noise.Next() - y) * smoothing;
    s[i] += amplitude * std::exp(-Time(i) * decay) * y;
  }
}

// A short linear fade-in against clicks.
void FadeIn(std::vector<double>& s, double seconds) {
  const size_t n = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < n && i < s.size(); ++i) s[i] *= static_cast<double>(i) / static_cast<double>(n);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const std::vector<double>& s) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (double v : s) {
    const double clamped = v > 1 ? 1 : (v < -1 ? -1 : v);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767))));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];

  std::vector<double> knock = Samples(0.25);
  AddTone(knock, 140, 60, 0.8, 18);
  AddNoise(knock, 0.5, 40, 0.15);
  FadeIn(knock, 0.002);

  std::vector<double> spawn = Samples(0.35);
  AddTone(spawn, 2637, 2637, 0.35, 9);
  AddTone(spawn, 3951, 3951, 0.2, 14);
  FadeIn(spawn, 0.001);

  std::vector<double> hit = Samples(0.08);
  AddNoise(hit, 0.7, 90, 0.6);
  AddTone(hit, 1800, 1500, 0.3, 70);
  FadeIn(hit, 0.0005);

  std::vector<double> arrival = Samples(0.4);
  std::vector<double> second = Samples(0.28);
  AddTone(arrival, 1568, 1568, 0.35, 10);
  AddTone(second, 2093, 2093, 0.35, 9);
  const size_t offset = static_cast<size_t>(0.12 * kRate);
  for (size_t i = 0; i < second.size() && offset + i < arrival.size(); ++i) arrival[offset + i] += second[i];
  FadeIn(arrival, 0.001);

  bool ok = WriteWav(dir + "/Knock.wav", knock) && WriteWav(dir + "/CoinSpawn.wav", spawn) &&
            WriteWav(dir + "/CoinHit.wav", hit) && WriteWav(dir + "/CoinArrival.wav", arrival);
  if (!ok) std::fprintf(stderr, "could not write the sounds into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
