#pragma once

#include <cstdint>
#include <vector>

// The program's icon, `size` pixels square, as 8-bit red, green, blue, alpha with rows top
// first: the board on a rounded tile of night sky, a white cross and a red nought on it.
std::vector<std::uint8_t> makeIcon(int size);
