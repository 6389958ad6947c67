// X11 headers stay in this file: their KeyPress/None macros clash with Qt's names.
#include "shell/NumLock.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Null when there is no application yet or the platform is not X11, which makes both public calls
// give up.
Display* X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

unsigned NumLockMask(Display* display) {
    // XkbKeysymToModifiers gives 0 when no modifier carries Num_Lock in the keymap; Mod2Mask is
    // then used instead.
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    return mask ? mask : Mod2Mask;
}

} // namespace

bool SetKeyboardNumLock(bool on) {
    Display* display = X11Display();
    if (!display) return false;
    const unsigned mask = NumLockMask(display);
    // Locks the mask bits when on and unlocks them when off; XFlush sends the request now rather
    // than at the next event round.
    if (!XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0)) return false;
    XFlush(display);
    return true;
}

std::optional<bool> KeyboardNumLock() {
    Display* display = X11Display();
    if (!display) return std::nullopt;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    // Reads the locked modifiers, not the effective ones.
    return (state.locked_mods & NumLockMask(display)) != 0;
}
