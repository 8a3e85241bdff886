/*
 * Runs the program's application object on Qt. AfxWinMain takes the program's name from argv[0],
 * ends with one sentence when no display is named, and builds the Qt Application while Qt's
 * messages are held back. It then calls InitInstance, Run and ExitInstance, and closes every
 * window while Qt still stands. CWinAppEx sends command ids to registered handlers and file
 * commands to its document templates. g_app points at the live CWinAppEx, so AfxGetApp and
 * AfxGetMainWnd answer null before it is made and after it goes.
 */
#include "ui/WinAppEx.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/Application.h"
#include "ui/ApplicationSetUp.h"
#include "ui/FileDialog.h"
#include "ui/SingleDocTemplate.h"
#include "ui/TerminateRequest.h"
#include "ui/Wnd.h"

namespace {
CWinAppEx* g_app = nullptr;

// Without a display Qt's platform plugin ends the process with a long report
// and an abort; the operator gets one sentence and a failing status instead.
constexpr const char* kNoDisplay =
    "no display to show the window on: start it from a desktop session, or set DISPLAY (or WAYLAND_DISPLAY) to a "
    "running display";

// AfxWinMain replaces this with the last part of argv[0], so "/usr/bin/tool" gives "tool".
const char* g_programName = "kestrix2comm";
std::vector<std::pair<QtMsgType, QString>>* g_heldMessages = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// _Exit skips exit handlers and stream flushing, so stderr is flushed by hand first.
[[noreturn]] void EndForNoDisplay() {
  std::fprintf(stderr, "%s: %s.\n", g_programName, kNoDisplay);
  std::fflush(stderr);
  std::_Exit(1);
}

// While the application is made, Qt's messages are held back: when no
// display can be reached they would only bury the one sentence that matters.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // A fatal message while the application is made, such as a failed display connection, becomes
  // the one-sentence exit instead of Qt's abort.
  if (type == QtFatalMsg) EndForNoDisplay();
  if (g_heldMessages) {
    g_heldMessages->emplace_back(type, text);
  } else if (g_previousHandler) {
    g_previousHandler(type, context, text);
  }
}

// Only asks whether a variable is set, not whether a display answers; QT_QPA_PLATFORM counts
// because it chooses the platform plugin itself.
bool DisplayNamed() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
}  // namespace

CWinAppEx::CWinAppEx() { g_app = this; }

CWinAppEx::~CWinAppEx() {
  // A CWinAppEx made later has replaced g_app, and its pointer must stay.
  if (g_app == this) g_app = nullptr;
}

BOOL CWinAppEx::InitInstance() { return TRUE; }
int CWinAppEx::ExitInstance() { return 0; }

int CWinAppEx::Run() { return QApplication::exec(); }

BOOL CWinAppEx::OnCommand(UINT id) {
  auto it = m_commands.find(id);
  if (it == m_commands.end()) return FALSE;
  // The copied handler stays alive even if calling it changes m_commands.
  auto handler = it->second;
  handler();
  return TRUE;
}

void CWinAppEx::OnFileNew() {
  for (auto& t : m_templates) t->OpenDocumentFile(nullptr);
}

void CWinAppEx::OnFileOpen() {
  // Only the first template opens the chosen file.
  if (m_templates.empty()) return;
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "すべてのファイル (*.*)|*.*||",
                  m_pMainWnd);
  if (dlg.DoModal() != IDOK) return;
  m_templates.front()->OpenDocumentFile(dlg.GetPathName().c_str());
}

void CWinAppEx::AddDocTemplate(CSingleDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

BOOL CWinAppEx::ProcessShellCommand(CCommandLineInfo& info) {
  // Any command other than FileNew succeeds without opening anything; the first template that
  // fails to open ends the loop with FALSE.
  if (info.m_nShellCommand != CCommandLineInfo::FileNew) return TRUE;
  for (auto& t : m_templates) {
    if (!t->OpenDocumentFile()) return FALSE;
  }
  return TRUE;
}

void CWinAppEx::CloseDocTemplates() {
  for (auto& t : m_templates) t->Close();
}

CWinAppEx* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void PostQuitMessage(int exitCode) { QCoreApplication::exit(exitCode); }

int AfxWinMain(CWinAppEx& theApp, int argc, char** argv) {
  if (argc > 0 && argv[0]) {
    const char* slash = std::strrchr(argv[0], '/');
    g_programName = slash ? slash + 1 : argv[0];
  }
  if (!DisplayNamed()) EndForNoDisplay();
  std::vector<std::pair<QtMsgType, QString>> held;
  g_heldMessages = &held;
  // The handler is put back and g_heldMessages cleared before held leaves scope; held messages
  // then go to the previous handler with an empty context.
  g_previousHandler = qInstallMessageHandler(HoldMessage);
  Application app(argc, argv);
  qInstallMessageHandler(g_previousHandler);
  g_heldMessages = nullptr;
  for (const auto& [type, text] : held) qt_message_output(type, QMessageLogContext(), text);
  SetUpQtApplication(true);
  int code = 0;
  if (theApp.InitInstance()) {
    CTerminateRequest closeOnTerminate;
    code = theApp.Run();
  }
  int exitCode = theApp.ExitInstance();
  // Every window goes while Qt still stands; the application object itself
  // (and what it holds) goes at process exit.
  theApp.CloseDocTemplates();
  CWnd::DestroyAllWindows();
  // Run has returned, so deletions that windows deferred are carried out here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Run's non-zero code wins: Run 2 and ExitInstance 3 give 2, while Run 0 and ExitInstance 3 give
  // 3.
  return code != 0 ? code : exitCode;
}
