#pragma once

class Director;

// How a page opened from the title menu is left. The button that chose the page is still down
// when the page appears, so its release arms the page; from then on a press of the left button
// or a release of Escape leaves it.
class PageExit {
public:
    // A new visit starts unarmed.
    void reset() { armed = false; }
    // True in the frame in which the page is left.
    bool update(const Director& director);

private:
    bool armed = false;
};
