#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resources/bitmap_image.h"
#include "shell/geometry.h"

// One picture as an OpenGL texture, keyed by the file name of its colour picture. It keeps a
// copy of what it uploaded, from which its size is answered.
class Texture {
public:
    explicit Texture(const std::string& name);
    virtual ~Texture() = default;

    void create(const BitmapImage& colour);
    // Uploads nothing when the two pictures differ in size.
    void create(const BitmapImage& colour, const BitmapImage& alpha);
    void bind() const;
    Size size() const;
    // Exact, byte for byte: letter case counts.
    bool hasName(std::string_view other) const { return other == name; }
    std::uint32_t textureName() const { return glName; }

private:
    void upload(int components, unsigned format);

    BitmapImage image;
    std::uint32_t glName = 0;
    std::string name;
};
