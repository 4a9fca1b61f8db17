#pragma once

#include <filesystem>
#include <string>

// Empty when the two files have the same bytes; else which member of the packages differs and
// how (its owner, mode, time, size or contents, or the order of the members), looked at inside
// .deb, tar and zip archives and the archives they hold. Other files name the first byte that
// differs.
std::string packageDifferences(const std::filesystem::path& first, const std::filesystem::path& second);
