#include "ui/VirtualKeys.h"

#include <Qt>
#include <iterator>

#include "ui/WinDefs.h"

namespace {
struct Pair {
  int qt;
  int vk;
};
const Pair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    // Punctuation keys of a US layout, unshifted and shifted.
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // The shifted digits of a US layout.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// The keypad's keys whatever Num Lock makes of its digits' text; with Num
// Lock off they come as the cursor keys, which keep their own codes.
const Pair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Key codes of the keys in the digit row and the punctuation keys, as X and
// Wayland number them on Linux (the kernel's key code plus 8). Each names
// its key by the key's place, as a US keyboard's code for that place, so
// a Japanese keyboard's @ key (right of P) is the key of a US [.
const Pair kPlaces[] = {
    {10, '1'},          {11, '2'},           {12, '3'},      {13, '4'},        {14, '5'},          {15, '6'},
    {16, '7'},          {17, '8'},           {18, '9'},      {19, '0'},        {20, VK_OEM_MINUS}, {21, VK_OEM_PLUS},
    {34, VK_OEM_4},     {35, VK_OEM_6},      {47, VK_OEM_1}, {48, VK_OEM_7},   {49, VK_OEM_3},     {51, VK_OEM_5},
    {59, VK_OEM_COMMA}, {60, VK_OEM_PERIOD}, {61, VK_OEM_2}, {94, VK_OEM_102}, {97, VK_OEM_102},   {132, VK_OEM_5},
};

int Find(const Pair* begin, const Pair* end, int from, bool byQt) {
  for (const Pair* p = begin; p != end; ++p) {
    if ((byQt ? p->qt : p->vk) == from) return byQt ? p->vk : p->qt;
  }
  return 0;
}
}  // namespace

int QtKeyToVirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // 'A'..'Z' in both
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // '0'..'9' in both
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  return Find(std::begin(kKeys), std::end(kKeys), qtKey, true);
}

int VirtualKeyToQtKey(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  return Find(std::begin(kKeys), std::end(kKeys), vk, false);
}

int KeyEventToVirtualKey(const KeyOrigin& key) {
  if (key.keypad) {
    if (key.qtKey >= Qt::Key_0 && key.qtKey <= Qt::Key_9) return VK_NUMPAD0 + (key.qtKey - Qt::Key_0);
    if (int vk = Find(std::begin(kKeypad), std::end(kKeypad), key.qtKey, true)) return vk;
  }
  // A letter is the letter's key wherever a layout puts it.
  if (key.qtKey >= Qt::Key_A && key.qtKey <= Qt::Key_Z) return key.qtKey;
  if (key.scanCode != 0) {
    if (int vk = Find(std::begin(kPlaces), std::end(kPlaces), static_cast<int>(key.scanCode), true)) return vk;
  }
  if (int vk = QtKeyToVirtualKey(key.qtKey)) return vk;
  return key.typesCharacter ? VK_PACKET : 0;
}
