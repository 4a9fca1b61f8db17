#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes a fresh folder under the system's temporary folder the working directory for the rest of
// the process, so that the files a target writes (the score table reads and writes only
// "highscores.krl" in the working directory) never touch the caller's. Removed at exit.
void enterScratchFolder();

// Replaces `fileName` in the working directory with exactly these bytes.
void writeWhole(const std::string& fileName, const std::uint8_t* data, std::size_t size);
