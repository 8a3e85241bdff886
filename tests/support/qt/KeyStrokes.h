#pragma once
// Keys as a typing tool, a barcode scanner or a remote desktop sends them:
// every key event built where the last one was, all in one millisecond.

#include <QCoreApplication>
#include <QKeyEvent>
#include <optional>
#include <vector>

struct KeyStroke {
  QEvent::Type type;
  int key;
  QString text;
  Qt::KeyboardModifiers mods;
};

inline KeyStroke Press(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return {QEvent::KeyPress, key, text, mods};
}
inline KeyStroke Release(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return {QEvent::KeyRelease, key, text, mods};
}

inline void SendInOneMillisecond(QObject* target, const std::vector<KeyStroke>& keys) {
  std::optional<QKeyEvent> slot;
  for (const KeyStroke& k : keys) {
    slot.emplace(k.type, k.key, k.mods, k.text);
    slot->setTimestamp(1000);
    QCoreApplication::sendEvent(target, &*slot);
  }
}
