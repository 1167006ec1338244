#pragma once
// Utf8: keeping text well-formed UTF-8.
//
// Text from outside (typed by the player, read from files) may hold bytes that are not UTF-8,
// e.g. a Latin-1 "é" (0xE9). Such text must not reach a saved file, whose readers refuse
// ill-formed UTF-8 and would then reject the whole file.
#include <string>
#include <string_view>

namespace engine::Utf8 {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValid(std::string_view text);

// text with each ill-formed sequence (each maximal ill-formed subpart, as Unicode recommends)
// replaced by U+FFFD; well-formed text comes back unchanged.
std::string Valid(std::string_view text);

}  // namespace engine::Utf8
