#pragma once

#include <string>

#include "support/x_display.h"

// Writes a picture as a deflate-compressed PNG, each row filtered by its difference from the
// row above: the README's pictures stay a few hundred kilobytes each.
bool writeCompressedPng(const std::string& path, const XDisplay::Picture& picture);
