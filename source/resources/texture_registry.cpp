/*
 * Loading reads the pictures into temporary bitmaps and lists a texture only after every read has
 * succeeded. Lookups walk the list from the front, so a second load of the same name is kept but
 * stays hidden behind the first.
 */
#include "resources/texture_registry.h"

#include "resources/bmp_file.h"
#include "resources/opengl.h"

void TextureRegistry::load(const std::string& colourFile, const std::string& alphaFile)
{
    BmpFile bmpfile;
    BitmapImage colour;
    if (!bmpfile.read(colourFile, colour)) {
        return;  // the alpha picture is not even opened
    }
    auto texture = std::make_unique<Texture>(colourFile);
    if (alphaFile.empty()) {
        texture->create(colour);
    } else {
        BitmapImage alpha;
        if (!bmpfile.read(alphaFile, alpha)) {
            return;
        }
        texture->create(colour, alpha);
    }
    // A pair of different sizes is listed too, with texture name 0, since create reports no
    // failure.
    textureList.push_back(std::move(texture));
}

const Texture* TextureRegistry::find(std::string_view name) const
{
    for (const auto& texture : textureList) {
        if (texture->hasName(name)) {
            return texture.get();
        }
    }
    return nullptr;
}

void TextureRegistry::bind(std::string_view name) const
{
    if (const Texture* texture = find(name)) {
        texture->bind();
    } else {
        // Unbinds the previous picture, which would otherwise show on the next quads.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

Size TextureRegistry::size(std::string_view name) const
{
    const Texture* texture = find(name);
    return texture != nullptr ? texture->size() : Size{};
}
