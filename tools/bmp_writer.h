#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an uncompressed 24-bit BMP (file header, 40-byte info header, rows bottom first)
// from red, green, blue bytes whose rows run top first. False when the file cannot be written.
bool writeBmp(const std::string& fileName, int width, int height, const std::vector<std::uint8_t>& rgbTopFirst);
