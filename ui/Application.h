#pragma once
// The Qt application of the program and of its tests.
//
// Each key event is translated once (the keyboard hooks, then
// PreTranslateMessage): a key that a widget ignores travels on to the
// widget's parents as the same event object, while a new key may be built at
// the address of the last one, in the same millisecond, for the same widget
// (Shift and its letter, as a typing tool or a remote desktop sends them).
// Only the dispatch itself tells the two apart, and notify() is where each
// dispatch of a key event begins and ends.

#include <QApplication>

class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* e) override;

  // True for the first widget that the key event being dispatched now
  // reaches, false for the parents it travels on to and for a key event
  // that no dispatch of this application carries.
  static bool FirstReceiverOfKey(const QEvent* e);
};
