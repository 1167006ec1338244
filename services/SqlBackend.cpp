/*
 * Converts SqlValue variants to text, integer or double, whatever type they hold, and refuses
 * schemas that are too new. NULL turns into "" or 0.
 */
#include "services/SqlBackend.h"

#include <cstdio>
#include <cstdlib>

namespace services {

void RefuseNewerSchema(std::int64_t version, int known) {
  if (version > known)
    throw StoreError("the schema version " + std::to_string(version) + " is newer than this program's (" +
                     std::to_string(known) + ")");
}

std::string SqlText(const SqlValue& v) {
  if (const auto* text = std::get_if<std::string>(&v)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&v)) return std::to_string(*whole);
  if (const auto* real = std::get_if<double>(&v)) {
    char buffer[32];
    // 17 significant digits bring any finite double back exactly when parsed: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", *real);
    return buffer;
  }
  return "";
}

std::int64_t SqlInt(const SqlValue& v) {
  if (const auto* whole = std::get_if<std::int64_t>(&v)) return *whole;
  // The fraction is cut off, so 2.9 gives 2.
  if (const auto* real = std::get_if<double>(&v)) return static_cast<std::int64_t>(*real);
  // Parsing stops at the first character that doesn't fit: "12ab" gives 12, and text without a
  // leading number gives 0.
  if (const auto* text = std::get_if<std::string>(&v)) return std::strtoll(text->c_str(), nullptr, 10);
  return 0;
}

double SqlDouble(const SqlValue& v) {
  if (const auto* real = std::get_if<double>(&v)) return *real;
  if (const auto* whole = std::get_if<std::int64_t>(&v)) return static_cast<double>(*whole);
  if (const auto* text = std::get_if<std::string>(&v)) return std::strtod(text->c_str(), nullptr);
  return 0;
}

}  // namespace services
