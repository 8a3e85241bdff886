/*
 * Gives documents their file handling: a new document is untitled and empty, opening only checks
 * that the file is readable, and saving writes Contents() through platform::SaveFile. Save and
 * Save As both go through DoSave, which asks for a path when none is known.
 */
#include "ui/Document.h"

#include <cstdio>

#include "platform/FileWrite.h"
#include "ui/FileDialog.h"
#include "ui/MessageService.h"
#include "ui/WinAppEx.h"

namespace {
// The framework's own texts.
constexpr const char* kUntitled = "無題";
constexpr const char* kAllFiles = "すべてのファイル (*.*)|*.*||";
constexpr const char* kCannotOpen = "ドキュメントを開けませんでした。";
constexpr const char* kCannotSave = "ドキュメントを保存できませんでした。";
}  // namespace

CDocument::CDocument() : m_strTitle(kUntitled) {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  m_strTitle = kUntitled;
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& pathName) {
  std::FILE* file = std::fopen(pathName.c_str(), "rb");
  if (!file) {
    AfxMessageBox(kCannotOpen, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The file is only opened to prove it can be read; it is closed at once and nothing is read from
  // it here.
  std::fclose(file);
  DeleteContents();
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& pathName) {
  // A save that fails keeps the file that was there.
  const bool ok = platform::SaveFile(pathName, Contents()) == platform::FileWriteResult::kWritten;
  if (!ok) AfxMessageBox(kCannotSave, MB_OK | MB_ICONEXCLAMATION);
  return ok ? TRUE : FALSE;
}

void CDocument::SetPathName(const std::string& pathName) {
  m_strPathName = pathName;
  const size_t slash = pathName.find_last_of('/');
  // The title is the part after the last slash, so "/tmp/log.txt" gives "log.txt"; a name with no
  // slash is kept whole.
  m_strTitle = slash == std::string::npos ? pathName : pathName.substr(slash + 1);
}

BOOL CDocument::OnCmdMsg(UINT id) {
  if (id == ID_FILE_SAVE) {
    OnFileSave();
    return TRUE;
  }
  if (id == ID_FILE_SAVE_AS) {
    OnFileSaveAs();
    return TRUE;
  }
  return FALSE;
}

void CDocument::OnFileSave() { DoSave(m_strPathName); }

void CDocument::OnFileSaveAs() { DoSave(std::string()); }

BOOL CDocument::DoSave(const std::string& pathName) {
  std::string path = pathName;
  // An empty path, from Save As or an unsaved document, asks the user for one, and cancelling
  // returns FALSE.
  if (path.empty()) {
    CFileDialog dlg(FALSE, nullptr, m_strTitle.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAllFiles,
                    AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return FALSE;
    path = dlg.GetPathName();
  }
  if (!OnSaveDocument(path)) return FALSE;
  // The path and title change only after the write succeeds.
  SetPathName(path);
  return TRUE;
}
