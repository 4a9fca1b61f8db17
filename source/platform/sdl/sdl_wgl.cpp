// WGL over SDL's OpenGL contexts.

#include "platform/sdl/sdl_layer.h"
#include "platform/sdl/sdl_x_errors.h"

BOOL SwapBuffers(HDC deviceContext)
{
    if (!IsWindow(deviceContext)) {
        return FALSE;
    }
    SDL_GL_SwapWindow(deviceContext->sdl);
    return TRUE;
}

HGLRC wglCreateContext(HDC deviceContext)
{
    if (!IsWindow(deviceContext)) {
        return nullptr;
    }
    // SDL makes a new context current at once; WGL does not, so the previous one comes back.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    QuietXErrors quiet;
    quiet.watch(deviceContext->sdl);
    SDL_GLContext gl = SDL_GL_CreateContext(deviceContext->sdl);
    if (gl == nullptr) {
        return nullptr;
    }
    SDL_GL_MakeCurrent(previousWindow, previous);
    sdlLayer.contexts.push_back(std::make_unique<PlatformContext>(PlatformContext{gl}));
    return sdlLayer.contexts.back().get();
}

BOOL wglMakeCurrent(HDC deviceContext, HGLRC renderContext)
{
    if (renderContext == nullptr) {
        return SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr) == 0 ? TRUE : FALSE;
    }
    if (!IsWindow(deviceContext) || renderContext->gl == nullptr) {
        return FALSE;
    }
    QuietXErrors quiet;
    quiet.watch(deviceContext->sdl);
    if (SDL_GL_MakeCurrent(deviceContext->sdl, renderContext->gl) != 0) {
        return FALSE;
    }
    // Vertical sync, so that the swap paces the loop wherever the display can sync.
    SDL_GL_SetSwapInterval(1);
    return TRUE;
}

BOOL wglDeleteContext(HGLRC renderContext)
{
    if (renderContext == nullptr || renderContext->gl == nullptr) {
        return FALSE;
    }
    SDL_GL_DeleteContext(renderContext->gl);
    renderContext->gl = nullptr;
    return TRUE;
}
