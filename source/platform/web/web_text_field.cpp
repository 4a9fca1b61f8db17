// The page's text field, which a phone's on-screen keyboard types into: its text reaches the
// window as the key messages of a physical keyboard.

#include <emscripten.h>

#include "platform/web/web_layer.h"
#include "platform/win32_subset/window_input.h"

namespace {

// NOTE: on-screen keyboards report most keys as key code 229 with no usable key, and some insert
// whole words at once (a suggestion, a correction), so the field's text is read rather than its
// key events: after every change, the characters after the part that stayed the same are typed,
// and each one taken away is a Backspace. Module.typedText holds them for the frames to take.
// Enter (or the keyboard's "done", which submits the field's form) types Enter and closes the
// keyboard by leaving the field.
EM_JS(void, watchTextField, (), {
    const field = Module['textField'];
    if (!field || Module['typedText']) {
        return;
    }
    const typed = [];
    Module['typedText'] = typed;
    let seen = "";
    const finish = () => {
        typed.push(13);
        field.blur();
    };
    field.addEventListener('focus', () => {
        field.value = "";
        seen = "";
    });
    field.addEventListener('input', () => {
        const now = field.value;
        let same = 0;
        while (same < seen.length && same < now.length && seen[same] === now[same]) {
            same += 1;
        }
        for (let i = same; i < seen.length; i += 1) {
            typed.push(8);
        }
        for (const character of now.slice(same)) {
            typed.push(character.codePointAt(0));
        }
        seen = now;
    });
    field.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.keyCode === 13) {
            event.preventDefault();
            finish();
        } else if (event.key === 'Backspace' && field.value === "") {
            typed.push(8);  // nothing left in the field to take away, but the name may have more
        }
    });
    if (field.form) {
        field.form.addEventListener('submit', (event) => {
            event.preventDefault();
            finish();
        });
    }
});

EM_JS(int, nextTypedCharacter, (), {
    const typed = Module['typedText'];
    return typed && typed.length > 0 ? typed.shift() : -1;
});

}  // namespace

void listenToTextField()
{
    watchTextField();
}

void typeIntoWindow(HWND window)
{
    for (int character = nextTypedCharacter(); character >= 0; character = nextTypedCharacter()) {
        webLayer.typedKeys.add(virtualKeyForTypedCharacter(character));
    }
    const TypedKeys::Step step = webLayer.typedKeys.next();
    if (step.key != 0 && IsWindow(window)) {
        KeyChange key;
        key.code = step.key;
        key.down = step.down;
        postKey(window, key);
    }
}
