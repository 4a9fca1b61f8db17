#include <emscripten.h>

#include "platform/web/web_layer.h"
#include "platform/web/web_score_store.h"
#include "platform/win32.h"

namespace {

// Tells the page that the program has ended and with which code.
EM_JS(void, reportEnd, (int code), {
    if (Module['onGameEnded']) {
        Module['onGameEnded'](code);
    }
});

}  // namespace

// The Windows entry point, called with empty arguments, in the working folder that
// web_score_store.js prepared. The page learns of the end; the module stays loaded.
int main()
{
    watchScoreFile();
    startFrameSteps();
    char commandLine[] = "";
    const int code = WinMain(nullptr, nullptr, commandLine, 0);
    reportEnd(code);
    return code;
}
