#include "screens/screen.h"

#include "screens/director.h"

Screen::Screen() : backgroundTexture("bgwinter.bmp")
{
}

void Screen::tick(Director& director)
{
    directorLink = &director;
    update(director);
}

void Screen::render()
{
    draw();
}
