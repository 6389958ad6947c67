#pragma once
#include <optional>

// The keyboard's NumLock, through XKB when the station runs on X11. Elsewhere (Wayland,
// offscreen) there is no keyboard state to keep: setting does nothing and reading gives
// nothing, silently.
bool SetKeyboardNumLock(bool on);            // true when the state was set
std::optional<bool> KeyboardNumLock();       // the current state, when it can be read
