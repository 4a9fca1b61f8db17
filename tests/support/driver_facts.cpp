/*
 * Picks six whole numbers out of a JSON file by plain text search on the first call of
 * driverFacts, and returns the same struct from then on.
 */
#include "support/driver_facts.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr const char* factsFile = KRALLO_SOURCE_DIR "/tests/support/driver_facts.json";

// The whole number after "name": in the file's text.
int fact(const std::string& text, const std::string& name)
{
    const std::string key = "\"" + name + "\"";
    const std::size_t at = text.find(key);
    // A missing name carries npos on to the single check below.
    const std::size_t colon = at == std::string::npos ? at : text.find(':', at + key.size());
    if (colon == std::string::npos) {
        std::cerr << factsFile << " gives no " << name << "\n";
        std::exit(2);
    }
    // atoi skips spaces and stops at the first non-digit, so ": 12," gives 12.
    return std::atoi(text.c_str() + colon + 1);
}

DriverFacts readFacts()
{
    std::ifstream file(factsFile);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Filled by position, so the order must be that of the struct's members.
    return DriverFacts{
        fact(text, "crosshairFloor"),
        fact(text, "stepAsidePixels"),
        fact(text, "designWidth"),
        fact(text, "doubleClickMilliseconds"),
        fact(text, "doubleClickMarginMilliseconds"),
        fact(text, "sameSpotReachPixels"),
    };
}

}  // namespace

const DriverFacts& driverFacts()
{
    static const DriverFacts facts = readFacts();
    return facts;
}
