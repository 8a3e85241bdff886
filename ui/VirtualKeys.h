#pragma once
// Qt key codes and the platform's virtual-key codes.

#include <cstdint>

// The virtual key of a Qt key (Qt::Key), 0 when it has none.
int QtKeyToVirtualKey(int qtKey);
// The Qt key of a virtual key, 0 when it has none.
int VirtualKeyToQtKey(int virtualKey);

// What a key event says of the key that made it.
struct KeyOrigin {
  int qtKey;
  bool keypad;          // Qt::KeypadModifier
  uint32_t scanCode;    // the window system's key code; 0 when not known
  bool typesCharacter;  // the event carries text
};
// The virtual key of a key event, as the keyboard's key gives it: the keypad's
// own codes for its keys; the key's place for the digit row and the
// punctuation keys, so a shifted digit is its digit's key and a key keeps its
// code whether Shift is let go before it or after; VK_PACKET for a character
// that no known key types. 0 for a key that has no code and types nothing.
int KeyEventToVirtualKey(const KeyOrigin& key);
