#include "resources/texture.h"

#include "resources/opengl.h"

Texture::Texture(const std::string& textureKey) : name(textureKey)
{
}

void Texture::create(const BitmapImage& colour)
{
    image.setSize(colour.width(), colour.height(), colour.bytesPerPixel(), colour.pixels());
    upload(image.bytesPerPixel(), GL_RGB);
}

void Texture::create(const BitmapImage& colour, const BitmapImage& alpha)
{
    if (!joinAlpha(colour, alpha, image)) {
        return;  // pictures of different sizes: the texture stays empty and unbound
    }
    upload(4, GL_RGBA);
}

void Texture::upload(int components, unsigned format)
{
    glEnable(GL_TEXTURE_2D);
    GLuint generated = 0;
    glGenTextures(1, &generated);
    glName = generated;
    glBindTexture(GL_TEXTURE_2D, glName);
    // The image's rows follow each other without a gap. With OpenGL's default alignment of 4 a
    // picture whose row is not a multiple of 4 bytes would be read skewed and past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, components, image.width(), image.height(), 0, format,
                 GL_UNSIGNED_BYTE, image.pixels());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture::bind() const
{
    glBindTexture(GL_TEXTURE_2D, glName);
}

Size Texture::size() const
{
    return {image.width(), image.height()};
}
