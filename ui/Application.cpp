#include "ui/Application.h"

namespace {
// One dispatch of a key event. A key handler may send another key, or run a
// modal loop that dispatches the next ones, before its own key has travelled
// on: dispatches nest, innermost first.
struct KeyDispatch {
  const QEvent* event;
  bool reached;
  KeyDispatch* outer;
};
// Key events live on the user-interface thread alone.
KeyDispatch* g_keyDispatch = nullptr;

bool IsKeyEvent(const QEvent* e) { return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease; }
}  // namespace

bool Application::notify(QObject* receiver, QEvent* e) {
  if (!IsKeyEvent(e)) return QApplication::notify(receiver, e);
  // A platform key goes to the window first, which hands it on to the focus
  // widget through a dispatch of its own: the window is no widget, so the
  // inner dispatch is the one that reaches the first widget.
  KeyDispatch dispatch{e, false, g_keyDispatch};
  g_keyDispatch = &dispatch;
  const bool handled = QApplication::notify(receiver, e);
  g_keyDispatch = dispatch.outer;
  return handled;
}

bool Application::FirstReceiverOfKey(const QEvent* e) {
  if (!g_keyDispatch || g_keyDispatch->event != e || g_keyDispatch->reached) return false;
  g_keyDispatch->reached = true;
  return true;
}
