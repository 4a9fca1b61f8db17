#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/texture.h"
#include "shell/geometry.h"

// Every picture of the game as a named texture, in the order of loading. Lookups find the first
// texture of a name; a name never loaded binds no texture and has the size (0, 0).
class TextureRegistry {
public:
    TextureRegistry() = default;
    TextureRegistry(const TextureRegistry&) = delete;
    TextureRegistry& operator=(const TextureRegistry&) = delete;
    virtual ~TextureRegistry() = default;

    // An empty alphaFile loads a texture without alpha. A file that cannot be read adds nothing.
    void load(const std::string& colourFile, const std::string& alphaFile);
    // Names are taken as views, so per-frame lookups with literal keys build no string.
    void bind(std::string_view name) const;
    Size size(std::string_view name) const;

private:
    const Texture* find(std::string_view name) const;

    std::vector<std::unique_ptr<Texture>> textureList;
};
