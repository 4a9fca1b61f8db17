#include "screens/page_exit.h"

#include "screens/director.h"
#include "screens/key_codes.h"

bool PageExit::update(const Director& director)
{
    if (!armed) {
        armed = director.leftReleased();
        return false;  // nothing else happens in the arming frame
    }
    return director.leftPressed() || director.keyReleased(KeyCode::escape);
}
