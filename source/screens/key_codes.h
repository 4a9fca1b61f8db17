#pragma once

#include <cstdint>

// Virtual-key codes, the index of the key table that the screens query.
namespace KeyCode {
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t escape = 27;
constexpr std::uint8_t space = 32;
constexpr std::uint8_t del = 46;
constexpr std::uint8_t digit0 = 48;  // '0' to '9' follow
constexpr std::uint8_t letterA = 65; // 'A' to 'Z' follow
}  // namespace KeyCode
