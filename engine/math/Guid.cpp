/*
 * Makes and checks GUID texts. A new text comes from two 64-bit draws of the calling thread's
 * generator, spread over sixteen bytes, stamped with version and variant bits and printed as hex;
 * checking looks only at length, dash places and hex digits.
 */
#include "engine/math/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Generator() {
  // Seeded on a thread's first call and then kept; since no two threads share it, drawing needs no
  // lock.
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(),
                      device()};
    return std::mt19937_64(seq);
  }();
  return generator;
}

constexpr bool IsDashAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
}  // namespace

std::string Guid::NewGuidText() {
  std::array<std::uint8_t, 16> bytes{};
  const std::uint64_t hi = Generator()();
  const std::uint64_t lo = Generator()();
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(hi >> (56 - 8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(lo >> (56 - 8 * i));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the places
    // IsDashAt tests.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

bool Guid::IsValidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDashAt(i) ? text[i] != '-' : !IsHex(text[i])) return false;
  }
  return true;
}

}  // namespace engine
