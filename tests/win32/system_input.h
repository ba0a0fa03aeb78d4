#pragma once
// The system's mouse and keyboard in the Wine tests, as a user's hand works them: input sent
// through SendInput goes the whole way a real press goes (the system's queue, the window under
// the pointer or with the focus, the program's message loop and its dialog handling), unlike
// messages posted straight to a window.
#include "platform/win32/windows_headers.h"

#include <initializer_list>
#include <vector>

namespace rw {

// The mouse pointer to a screen point (absolute input is in 1/65536 of the primary screen).
inline void SendMoveTo(POINT p) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = MulDiv(p.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
  in.mi.dy = MulDiv(p.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

// Mouse button events (MOUSEEVENTF_LEFTDOWN ...) where the pointer is, in one go.
inline void SendButtons(std::initializer_list<DWORD> flags) {
  std::vector<INPUT> inputs;
  for (DWORD f : flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = f;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click at a screen point.
inline void ClickAt(POINT p) {
  SendMoveTo(p);
  SendButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// Keys pressed on the keyboard, each down and up, in one go: to the window with the focus.
inline void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> in;
  for (WORD vk : keys) {
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = vk;
      i.ki.dwFlags = up;
      in.push_back(i);
    }
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// A key pressed while modifier keys are held (Ctrl+Alt+W: {VK_CONTROL, VK_MENU}, 'W'), in one
// go: the modifiers down, the key down and up, the modifiers up.
inline void PressKeysHeld(const std::vector<WORD>& held, WORD key) {
  std::vector<INPUT> in;
  auto add = [&in](WORD vk, DWORD flags) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.dwFlags = flags;
    in.push_back(i);
  };
  for (WORD vk : held) add(vk, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (auto it = held.rbegin(); it != held.rend(); ++it) add(*it, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace rw
