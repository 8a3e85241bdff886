#pragma once
// Keys held down together and let go, as a typing tool, a barcode scanner or
// a remote desktop sends them: every key event built where the last one
// was, all in one millisecond.

#include <QCoreApplication>
#include <QKeyEvent>
#include <optional>
#include <vector>

struct KeyStroke {
  int key;
  QString text = QString();
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  // As X reports them: the key's code (its place) and its symbol.
  quint32 scanCode = 0;
  quint32 keysym = 0;
};

inline void HoldTogether(QObject* target, const std::vector<KeyStroke>& keys) {
  std::optional<QKeyEvent> slot;
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    for (const KeyStroke& k : keys) {
      slot.emplace(type, k.key, k.mods, k.scanCode, k.keysym, 0, k.text);
      slot->setTimestamp(1000);
      QCoreApplication::sendEvent(target, &*slot);
    }
  }
}
