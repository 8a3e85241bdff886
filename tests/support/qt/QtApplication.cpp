/*
 * Creates the tests' single Application on first use, or reinstalls platform services and the key
 * filter on an existing one, and tears it down after destroying every framework window.
 */
#include "tests/support/qt/QtApplication.h"

#include <QApplication>

#include "ui/Application.h"
#include "ui/ApplicationSetUp.h"
#include "ui/KeyboardHook.h"
#include "ui/MessagePump.h"
#include "ui/Wnd.h"

void EnsureQtApplication(bool keyFilter) {
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole lifetime, so they must be
    // static.
    static int argc = 1;
    static char name[] = "kx2test";
    static char* argv[] = {name, nullptr};
    new Application(argc, argv);
    SetUpQtApplication(keyFilter);
    return;
  }
  InstallUiPlatformServices();
  if (keyFilter) InstallKeyboardFilter();
}

void DeleteQtApplication() {
  if (!QCoreApplication::instance()) return;
  CWnd::DestroyAllWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete QCoreApplication::instance();
}
