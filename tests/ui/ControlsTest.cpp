// Controls: list control in report view, tab control, scroll bar, progress
// bar, edit character filtering and checking of untyped changes, the
// clipboard, and the key hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "tests/support/qt/KeyStrokes.h"
#include "ui/Clipboard.h"
#include "ui/Dialog.h"
#include "ui/Edit.h"
#include "ui/KeyboardHook.h"
#include "ui/ListCtrl.h"
#include "ui/MarqueeAnimation.h"
#include "ui/PathEllipsisDelegate.h"
#include "ui/ProgressCtrl.h"
#include "ui/ScrollBar.h"
#include "ui/TabControlWidget.h"
#include "ui/TabCtrl.h"
#include "ui/VirtualKeys.h"

using res::ControlKind;

namespace {
// Dialog template shared by the tests: 1003 is a single-selection report list, 1004 a tab control,
// 1005 a vertical scroll bar, 1006 a progress bar, 1007 a plain edit and 1008 a password edit.
res::DialogTemplateData Controls() {
  return {9200,
          "",
          300,
          200,
          res::DS_POPUP,
          "ＭＳ ゴシック",
          9,
          {
              {1003, ControlKind::ListView, "",
               res::CS_REPORT | res::CS_SINGLESEL | res::CS_SHOWSELALWAYS | res::CS_BORDER | res::CS_TABSTOP, 7, 7, 150,
               91},
              {1004, ControlKind::Tab, "", res::CS_NONE, 160, 7, 130, 100},
              {1005, ControlKind::ScrollBar, "", res::CS_VERTICAL, 280, 110, 10, 80},
              {1006, ControlKind::Progress, "", res::CS_NONE, 7, 110, 100, 10},
              {1007, ControlKind::Edit, "", res::CS_BORDER, 7, 130, 100, 12},
              {1008, ControlKind::Edit, "", res::CS_BORDER | res::CS_PASSWORD, 7, 145, 100, 12},
          }};
}

// Dialog that binds four controls and records the notifications and vertical scroll requests it
// receives, so the tests can check what reached the parent.
class Host : public CDialog {
 public:
  CListCtrl m_list;
  CTabCtrl m_tab;
  CScrollBar m_bar;
  CProgressCtrl m_progress;
  // Each NM_DBLCLK from 1003 and each TCN_SELCHANGE from 1004, stored as (code, control ID) in the
  // order they arrive.
  std::vector<std::pair<UINT, UINT_PTR>> notes;
  // (code, position) of each OnVScroll that comes from m_bar; scrolls from any other bar are
  // dropped.
  std::vector<std::pair<UINT, UINT>> scrolls;

  Host() {
    MapNotify(NM_DBLCLK, 1003, [this](NMHDR* h, LRESULT* r) {
      notes.emplace_back(h->code, h->idFrom);
      *r = 0;
    });
    MapNotify(TCN_SELCHANGE, 1004, [this](NMHDR* h, LRESULT*) { notes.emplace_back(h->code, h->idFrom); });
  }

 protected:
  // The edits 1007 and 1008 are not bound here, so the edit tests can attach their own classes to
  // them.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1003, m_list);
    DDX_Control(dx, 1004, m_tab);
    DDX_Control(dx, 1005, m_bar);
    DDX_Control(dx, 1006, m_progress);
  }
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override {
    if (bar == &m_bar) scrolls.emplace_back(code, pos);
  }
};

// Refuses digits, as a derived edit of the program refuses characters.
class NoDigits : public CEdit {
 protected:
  // A digit returns before the base class sees it, so it never reaches the text; any other
  // character goes on as typed.
  void OnChar(UINT ch, UINT rep, UINT flags) override {
    if (ch >= '0' && ch <= '9') return;
    CEdit::OnChar(ch, rep, flags);
  }
};

// Takes no digit by any way in, and records the characters offered to it.
class NoDigitsAnywhere : public NoDigits {
 public:
  std::vector<UINT> offered;

 protected:
  // Every character is recorded before the digit check, so a refused character still appears in
  // offered.
  void OnChar(UINT ch, UINT rep, UINT flags) override {
    offered.push_back(ch);
    NoDigits::OnChar(ch, rep, flags);
  }
  // Checks text that arrives without OnChar, such as a paste or an insert; a single digit anywhere
  // in it refuses the whole text.
  BOOL CanTakeText(const std::string& text) override { return text.find_first_of("0123456789") == std::string::npos; }
};

// Sends one press and one release straight to the widget, synchronously and with no native scan
// code, so each key has been fully handled when the call returns.
void Type(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}
}  // namespace

TEST(ListCtrl, ReportViewColumnsItemsStatesAndDoubleClick) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  CListCtrl& list = host.m_list;
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  // The list starts with no extended style, since after OR-ing in two flags exactly those two are
  // reported.
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  EXPECT_EQ(list.InsertItem(0, "x"), -1);  // no column yet
  CRect rc;
  list.GetClientRect(&rc);
  // Widths are fractions of the client width, truncated by the cast; GetColumnWidth must give back
  // the same truncated value.
  EXPECT_EQ(list.InsertColumn(0, "Port", LVCFMT_LEFT, static_cast<int>(rc.Width() * 0.2)), 0);
  EXPECT_EQ(list.InsertColumn(1, "Device", LVCFMT_LEFT, static_cast<int>(rc.Width() * 0.75)), 1);
  EXPECT_EQ(list.GetColumnWidth(0), static_cast<int>(rc.Width() * 0.2));
  EXPECT_EQ(list.InsertItem(0, "COM1"), 0);
  EXPECT_EQ(list.InsertItem(1, "COM3"), 1);
  // An index past the end appends, so 99 becomes row 2.
  EXPECT_EQ(list.InsertItem(99, "COM4"), 2);
  EXPECT_TRUE(list.SetItemText(1, 1, "USB Serial"));
  // Row 5 does not exist among three rows, so SetItemText fails and adds nothing.
  EXPECT_FALSE(list.SetItemText(5, 1, "x"));
  EXPECT_EQ(list.GetItemText(1, 0), "COM3");
  EXPECT_EQ(list.GetItemText(1, 1), "USB Serial");
  // A missing row reads as empty text rather than failing.
  EXPECT_EQ(list.GetItemText(7, 0), "");
  EXPECT_EQ(list.GetItemCount(), 3);

  // Mask and state are equal, so both flags are set on row 0.
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  // Single selection: selecting row 1 takes it away from row 0.
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);
  // Searching from -1 starts at the first row; searching from 1 starts after it and finds no other
  // selected row.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), -1);
  EXPECT_EQ(list.GetSelectedCount(), 1);

  auto* table = qobject_cast<QTableWidget*>(list.GetWidget());
  ASSERT_NE(table, nullptr);
  // Emitting the table's signal directly, with no mouse, must still produce exactly one NM_DBLCLK
  // from control 1003.
  emit table->cellDoubleClicked(1, 0);
  ASSERT_EQ(host.notes.size(), 1u);
  EXPECT_EQ(host.notes[0], (std::pair<UINT, UINT_PTR>(NM_DBLCLK, 1003)));

  EXPECT_TRUE(list.DeleteItem(0));
  // Deleting row 0 moves the other rows up, so COM3 is now row 0.
  EXPECT_EQ(list.GetItemText(0, 0), "COM3");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrl, LabelTipsAndPathEllipsis) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  CListCtrl& list = host.m_list;
  list.InsertColumn(0, "Port", LVCFMT_LEFT, 40);
  list.InsertItem(0, "/dev/serial/by-id/usb-logger-port0");
  auto* table = qobject_cast<QTableWidget*>(list.GetWidget());
  // Without LVS_EX_LABELTIP cells carry no tooltip; turning the style on gives existing cells
  // their full text as a tip, and SetItemText keeps that tip in step.
  EXPECT_TRUE(table->item(0, 0)->toolTip().isEmpty());
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_LABELTIP);
  EXPECT_EQ(table->item(0, 0)->toolTip(), QStringLiteral("/dev/serial/by-id/usb-logger-port0"));
  list.SetItemText(0, 0, "/tmp/x");
  EXPECT_EQ(table->item(0, 0)->toolTip(), QStringLiteral("/tmp/x"));
  EXPECT_FALSE(list.GetPathEllipsis());
  list.SetPathEllipsis(TRUE);
  EXPECT_TRUE(list.GetPathEllipsis());

  // Widths are measured with the table's own font, so each case's width is exactly the advance of
  // its expected string.
  const QFontMetrics fm(table->font());
  const QString path = QStringLiteral("/work/wt/build/debug/kx2sim.tty");
  const int whole = fm.horizontalAdvance(path);
  const QString ellipsis(QChar(0x2026));
  // One elision case: the width allowed and the text Elide must return for it.
  struct Case {
    int width;
    QString expected;
  } cases[] = {
      {whole, path},
      {fm.horizontalAdvance(QStringLiteral("/work/wt/b") + ellipsis + QStringLiteral("/kx2sim.tty")),
       QStringLiteral("/work/wt/b") + ellipsis + QStringLiteral("/kx2sim.tty")},
      {fm.horizontalAdvance(QStringLiteral("/") + ellipsis + QStringLiteral("/kx2sim.tty")),
       QStringLiteral("/") + ellipsis + QStringLiteral("/kx2sim.tty")},
      // Too narrow even for the last name: its start and its end stay.
      {fm.horizontalAdvance(QStringLiteral("kx2") + ellipsis + QStringLiteral("tty")),
       QStringLiteral("kx2") + ellipsis + QStringLiteral("tty")},
  };
  // Cases run from wide to narrow: whole path, then the file name kept with as much of the front
  // as fits, then only the root and the name, then the name cut in its middle.
  for (const Case& c : cases) {
    // The width is printed on failure to show which case broke.
    EXPECT_EQ(PathEllipsisDelegate::Elide(path, fm, c.width), c.expected) << c.width;
  }
  // A text with no slash is cut as a single name, keeping its start and end: "tty", the ellipsis,
  // "ng".
  EXPECT_EQ(
      PathEllipsisDelegate::Elide(QStringLiteral("ttyUSB0-long"), fm, fm.horizontalAdvance("tty" + ellipsis + "ng")),
      QStringLiteral("tty") + ellipsis + QStringLiteral("ng"));
}

TEST(ListCtrl, CellsTakeTheirColumnsAlignmentAndRedrawCanBeHeld) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  CListCtrl& list = host.m_list;
  list.InsertColumn(0, "No.", LVCFMT_LEFT, 30);
  list.InsertColumn(1, "Value", LVCFMT_RIGHT, 60);
  list.InsertColumn(2, "Mark", LVCFMT_CENTER, 40);
  ASSERT_EQ(list.InsertItem(0, "1"), 0);
  ASSERT_EQ(list.InsertItem(1, "2"), 1);
  // A column added under rows that exist gets cells of its own alignment.
  list.InsertColumn(3, "Unit", LVCFMT_RIGHT, 40);
  EXPECT_TRUE(list.SetItemText(1, 3, "mm"));
  EXPECT_EQ(list.GetItemText(1, 3), "mm");
  // Expected format per column index 0 to 3; every row's cell must match its column, including
  // column 3 added after the rows existed.
  const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_RIGHT};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_EQ(list.GetColumnFormat(col), formats[col]);
      EXPECT_EQ(list.GetItemAlignment(row, col), formats[col]) << row << "," << col;
    }
  }
  auto* table = qobject_cast<QTableWidget*>(list.GetWidget());
  ASSERT_NE(table, nullptr);
  // LVCFMT_RIGHT on column 1 becomes Qt::AlignRight on the real table cell.
  EXPECT_TRUE(table->item(0, 1)->textAlignment() & Qt::AlignRight);

  // SetRedraw switches the table's updatesEnabled off and back on.
  list.SetRedraw(FALSE);
  EXPECT_FALSE(table->updatesEnabled());
  list.SetRedraw(TRUE);
  EXPECT_TRUE(table->updatesEnabled());
}

TEST(TabCtrl, ItemsSelectionNotificationAndDisplayRectangle) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  CTabCtrl& tab = host.m_tab;
  EXPECT_EQ(tab.InsertItem(0, "システム"), 0);
  EXPECT_EQ(tab.InsertItem(1, "測定・送信"), 1);
  EXPECT_EQ(tab.InsertItem(2, "通信設定"), 2);
  EXPECT_EQ(tab.GetItemCount(), 3);
  EXPECT_EQ(tab.GetCurSel(), 0);
  // SetCurSel returns the previous selection, 0 here.
  EXPECT_EQ(tab.SetCurSel(2), 0);
  EXPECT_EQ(tab.GetCurSel(), 2);
  // An index past the three tabs is refused with -1.
  EXPECT_EQ(tab.SetCurSel(7), -1);
  EXPECT_TRUE(host.notes.empty());  // the program's own changes notify nobody
  auto* tabs = dynamic_cast<TabControlWidget*>(tab.GetWidget());
  ASSERT_NE(tabs, nullptr);
  tabs->Bar()->setCurrentIndex(1);  // as the user's click does
  // Only the bar's change sends a notification, so exactly one TCN_SELCHANGE is recorded.
  ASSERT_EQ(host.notes.size(), 1u);
  EXPECT_EQ(host.notes[0].first, static_cast<UINT>(TCN_SELCHANGE));
  EXPECT_EQ(tab.GetItemText(1), "測定・送信");

  CRect window;
  tab.GetWindowRect(&window);
  CRect display = window;
  // AdjustRect with FALSE shrinks the window rectangle to the display area under the tabs; with
  // TRUE it must grow it back to the window rectangle exactly.
  tab.AdjustRect(FALSE, &display);
  EXPECT_GT(display.top, window.top + 10);  // below the tab row
  EXPECT_GE(display.left, window.left);
  EXPECT_LE(display.right, window.right);
  EXPECT_LE(display.bottom, window.bottom);
  tab.AdjustRect(TRUE, &display);
  EXPECT_EQ(display, window);
  EXPECT_TRUE(tab.DeleteAllItems());
  EXPECT_EQ(tab.GetItemCount(), 0);
}

TEST(ScrollBar, PlatformRangeRulesAndRequestsToTheParent) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  CScrollBar& bar = host.m_bar;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 100;
  si.nPage = 10;
  // Position 200 lies past the range: the largest position is nMax - nPage + 1 = 100 - 10 + 1 =
  // 91.
  si.nPos = 200;
  bar.SetScrollInfo(&si);
  SCROLLINFO got;
  bar.GetScrollInfo(&got, SIF_ALL);
  EXPECT_EQ(got.nMin, 0);
  EXPECT_EQ(got.nMax, 100);
  EXPECT_EQ(got.nPage, 10u);
  EXPECT_EQ(got.nPos, 91);  // the last position shows the last page
  // SetScrollPos returns the old position, 91, and clamps -5 up to nMin, 0.
  EXPECT_EQ(bar.SetScrollPos(-5), 91);
  EXPECT_EQ(bar.GetScrollPos(), 0);
  bar.SetScrollPos(40);
  // A user's page-down asks the parent and leaves the position to it.
  auto* qbar = qobject_cast<QAbstractSlider*>(bar.GetWidget());
  // triggerAction moves the bar as a click in its trough would; the host records SB_PAGEDOWN, but
  // the bar and the slider both stay at 40 until the parent sets a position.
  qbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].first, static_cast<UINT>(SB_PAGEDOWN));
  EXPECT_EQ(bar.GetScrollPos(), 40);
  EXPECT_EQ(qbar->value(), 40);

  CScrollBar made;
  // A bar made with Create rather than from the template is still found in its parent under ID
  // 130.
  ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 15, 100), &host, 130));
  EXPECT_EQ(made.GetDlgCtrlID(), 130);
  EXPECT_EQ(host.GetDlgItem(130), &made);
  int lo = -1, hi = -1;
  // A range set with SetScrollRange reads back unchanged through GetScrollRange.
  made.SetScrollRange(0, 5);
  made.GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 5);
}

TEST(ProgressCtrl, MarqueeShowsNoPositionAndAnimatesOnlyWhileShown) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  // The dialog is shown first, because the marquee animates only while its window is visible.
  host.ShowWindow(SW_SHOW);
  host.m_progress.SetRange32(0, 10);
  host.m_progress.SetPos(4);
  EXPECT_EQ(host.m_progress.GetPos(), 4);
  // A slow step, so the block stands still while the test looks at it.
  EXPECT_TRUE(host.m_progress.SetMarquee(TRUE, 1000));
  EXPECT_TRUE(host.m_progress.IsMarquee());
  EXPECT_TRUE(host.m_progress.GetStyle() & PBS_MARQUEE);
  // Marquee returns the animation while marquee mode is on and nullptr once it is turned off.
  const MarqueeAnimation* marquee = host.m_progress.Marquee();
  ASSERT_NE(marquee, nullptr);
  EXPECT_TRUE(marquee->IsRunning());

  // The bar is painted flat: the block in the highlight colour, the rest as
  // the base; the style's own busy bar (an empty range) never starts.
  auto* bar = qobject_cast<QProgressBar*>(host.m_progress.GetWidget());
  // A non-empty range shows the marquee did not empty the bar's range to get the style's busy bar.
  EXPECT_LT(bar->minimum(), bar->maximum());
  // The bar is rendered into an image so its pixel colours can be compared with the palette.
  QImage shot(bar->size(), QImage::Format_RGB32);
  bar->render(&shot);
  const int y = bar->height() / 2;
  // x at the middle of the block, one pixel further right: BlockLeft 20 and BlockWidth 30 give 1 +
  // 20 + 15 = 36.
  const int inBlock = 1 + marquee->BlockLeft() + marquee->BlockWidth() / 2;
  // A point away from the block: 3 pixels from the right edge when the block ends well left of it,
  // otherwise 3 pixels from the left edge.
  const int outside = inBlock + marquee->BlockWidth() < bar->width() - 2 ? bar->width() - 3 : 3;
  // The block's middle is checked only when it falls inside the bar, not on its outer pixels.
  if (inBlock > 1 && inBlock < bar->width() - 1) {
    EXPECT_EQ(shot.pixelColor(inBlock, y), bar->palette().color(QPalette::Highlight));
  }
  EXPECT_EQ(shot.pixelColor(outside, y), bar->palette().color(QPalette::Base));

  // Hidden, it wakes nobody.
  host.ShowWindow(SW_HIDE);
  EXPECT_FALSE(marquee->IsRunning());
  host.ShowWindow(SW_SHOW);
  EXPECT_TRUE(marquee->IsRunning());

  // Turning the marquee off drops the animation and brings back the range maximum 10 and the
  // position 4 set before.
  EXPECT_TRUE(host.m_progress.SetMarquee(FALSE, 0));
  EXPECT_EQ(host.m_progress.Marquee(), nullptr);
  EXPECT_EQ(bar->maximum(), 10);
  EXPECT_EQ(host.m_progress.GetPos(), 4);
}

TEST(Edit, DerivedEditRefusesCharacters) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  NoDigits edit;
  CDataExchange dx(&host, FALSE);
  // Binds control 1007 to this NoDigits object through a data exchange of its own, outside the
  // host's DoDataExchange.
  DDX_Control(&dx, 1007, edit);
  ASSERT_NE(edit.GetWidget(), nullptr);
  Type(edit.GetWidget(), Qt::Key_A, "a");
  Type(edit.GetWidget(), Qt::Key_1, "1");
  Type(edit.GetWidget(), Qt::Key_B, "b");
  // The digit typed between a and b never reaches the text.
  EXPECT_EQ(edit.GetWindowText(), "ab");
  // SetSel(0, -1) selects all, so "ab" reads as 0 to 2 and ReplaceSel replaces the whole text.
  edit.SetSel(0, -1);
  int s = -1, e = -1;
  edit.GetSel(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 2);
  edit.ReplaceSel("xyz");
  EXPECT_EQ(edit.GetWindowText(), "xyz");
}

TEST(Edit, UntypedChangesPassTheCheckAndARefusedOneLeavesTextAndSelection) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  NoDigitsAnywhere edit;
  // SubclassDlgItem attaches NoDigitsAnywhere to control 1007, so pastes and inserts also pass
  // through CanTakeText.
  ASSERT_TRUE(edit.SubclassDlgItem(1007, &host));
  auto* line = qobject_cast<QLineEdit*>(edit.GetWidget());
  edit.SetWindowText("abc");
  edit.SetSel(1, 2);
  // Pasting "x1" over the selected "b" is refused whole for its digit, so both the text and the
  // selection 1 to 2 stay.
  ASSERT_TRUE(SetClipboardText("x1"));
  line->paste();
  EXPECT_EQ(edit.GetWindowText(), "abc");
  int s = -1, e = -1;
  edit.GetSel(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 2);
  // "xy" has no digit and replaces the selected "b" in "abc", giving "axyc".
  SetClipboardText("xy");
  line->paste();
  EXPECT_EQ(edit.GetWindowText(), "axyc");

  // A text the program set that fails the check does not lock the field.
  edit.SetWindowText("a1");
  // Backspace at the end still deletes from a text that fails the check, leaving "a"; an inserted
  // digit is then refused.
  edit.SetSel(2, 2);
  Type(edit.GetWidget(), Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit.GetWindowText(), "a");
  line->insert(QStringLiteral("2"));
  EXPECT_EQ(edit.GetWindowText(), "a");

  // A key of several characters offers each; one refused drops the key.
  edit.offered.clear();
  // Key 0 with two characters offers each to OnChar, 0xE9 and then '5'; because '5' is refused,
  // neither is typed.
  Type(edit.GetWidget(), 0, QStringLiteral("é5"));
  EXPECT_EQ(edit.offered, (std::vector<UINT>{0xE9, '5'}));
  EXPECT_EQ(edit.GetWindowText(), "a");

  // Letting go gives the widget back as it was.
  QWidget* widget = edit.GetWidget();
  // After Detach the widget's own insert is no longer checked, so the digit 3 goes in.
  edit.Detach();
  static_cast<QLineEdit*>(widget)->insert(QStringLiteral("3"));
  EXPECT_EQ(static_cast<QLineEdit*>(widget)->text(), QStringLiteral("a3"));
}

TEST(Edit, PasswordCharOnlyForPasswordEditsAndSubclassingOnce) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  CEdit plain, password, again;
  // 4711 is no control of this dialog, so subclassing it fails.
  EXPECT_FALSE(plain.SubclassDlgItem(4711, &host));
  ASSERT_TRUE(plain.SubclassDlgItem(1007, &host));
  // Kept so the handle can be compared after another object takes over 1007.
  HWND handle = plain.m_hWnd;
  EXPECT_EQ(host.GetDlgItem(1007), &plain);
  EXPECT_FALSE(plain.SubclassDlgItem(1008, &host));  // it has a window already
  ASSERT_TRUE(password.SubclassDlgItem(1008, &host));
  // Only the edit made with CS_PASSWORD reports a password character.
  EXPECT_EQ(plain.GetPasswordChar(), 0);
  EXPECT_NE(password.GetPasswordChar(), 0);
  // Taken over again, the control keeps its handle.
  ASSERT_TRUE(again.SubclassDlgItem(1007, &host));
  // The handle moves to the new object and the old one is left with 0.
  EXPECT_EQ(again.m_hWnd, handle);
  EXPECT_EQ(plain.m_hWnd, 0);
}

TEST(Clipboard, TextInAndOut) {
  // Half-width katakana and digits must come back byte for byte as set.
  ASSERT_TRUE(SetClipboardText("ｱｲｳ 12"));
  EXPECT_TRUE(IsClipboardTextAvailable());
  std::string text;
  ASSERT_TRUE(GetClipboardText(text));
  EXPECT_EQ(text, "ｱｲｳ 12");
  // After EmptyClipboard no text is available and GetClipboardText fails.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardTextAvailable());
  EXPECT_FALSE(GetClipboardText(text));
}

namespace {
// Each key the hook saw, with bit 31 of its flags: false for a key going down, true for a key
// coming up.
std::vector<std::pair<WPARAM, bool>> g_hooked;
// Handle of the hook now installed, passed to CallNextHookEx to reach the hook after it.
HHOOK g_hook = 0;
// Records every call, swallows F1 by returning nonzero, and hands any other key on to the next
// hook.
LRESULT CALLBACK_Record(int code, WPARAM key, LPARAM flags) {
  g_hooked.emplace_back(key, (static_cast<uint64_t>(flags) >> 31) & 1);
  if (code == HC_ACTION && key == VK_F1) return 1;  // swallowed
  return CallNextHookEx(g_hook, code, key, flags);
}
}  // namespace

TEST(KeyboardHook, SeesDownsAndUpsAndMaySwallow) {
  Host host;
  ASSERT_TRUE(host.CreateIndirect(Controls()));
  g_hooked.clear();
  // Installed after the dialog exists; it sees keys sent to any framework window.
  g_hook = SetWindowsHookEx(WH_KEYBOARD, &CALLBACK_Record, nullptr, 0);
  ASSERT_NE(g_hook, 0);
  QWidget* edit = host.GetDlgItem(1007)->GetWidget();
  // F1 down and up are both recorded, and swallowing the press keeps F1 out of the edit.
  Type(edit, Qt::Key_F1, "");
  Type(edit, Qt::Key_X, "x");
  EXPECT_TRUE(UnhookWindowsHookEx(g_hook));
  // A second unhook of the same handle finds no hook and fails.
  EXPECT_FALSE(UnhookWindowsHookEx(g_hook));
  // Typed after unhooking, 'y' reaches the edit but not the hook, so the four records are F1 down,
  // F1 up, X down and X up.
  Type(edit, Qt::Key_Y, "y");
  ASSERT_EQ(g_hooked.size(), 4u);
  EXPECT_EQ(g_hooked[0], (std::pair<WPARAM, bool>(VK_F1, false)));
  EXPECT_EQ(g_hooked[1], (std::pair<WPARAM, bool>(VK_F1, true)));
  EXPECT_EQ(g_hooked[2], (std::pair<WPARAM, bool>('X', false)));
  // F1 typed nothing, while x and y both arrived.
  EXPECT_EQ(host.GetDlgItemText(1007), "xy");
}

TEST(KeyboardHook, QtKeysMapToVirtualKeys) {
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Escape), VK_ESCAPE);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_F1), 0x70);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_PageUp), 33);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_PageDown), 34);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Left), 37);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Down), 40);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Delete), 46);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_N), 'N');
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Enter), VK_RETURN);
  EXPECT_EQ(VirtualKeyToQtKey(0x75), static_cast<int>(Qt::Key_F6));
  EXPECT_EQ(VirtualKeyToQtKey(VK_BACK), static_cast<int>(Qt::Key_Backspace));
  // A key event is its key: a shifted digit its digit's key, before Shift is
  // let go and after; the keypad's keys their own; a Japanese layout's keys
  // by their place; a character without a known key still a key.
  const std::pair<KeyOrigin, int> events[] = {
      {{Qt::Key_Exclam, false, 10, true}, '1'},         {{Qt::Key_1, false, 10, true}, '1'},
      {{Qt::Key_Asterisk, false, 0, true}, '8'},        {{Qt::Key_Asterisk, true, 63, true}, VK_MULTIPLY},
      {{Qt::Key_7, true, 79, true}, VK_NUMPAD0 + 7},    {{Qt::Key_Enter, true, 104, true}, VK_RETURN},
      {{Qt::Key_Home, true, 79, false}, VK_HOME},       {{Qt::Key_At, false, 34, true}, VK_OEM_4},
      {{Qt::Key_QuoteLeft, false, 34, true}, VK_OEM_4}, {{Qt::Key_yen, false, 132, true}, VK_OEM_5},
      {{Qt::Key_Eacute, false, 0, true}, VK_PACKET},    {{Qt::Key_Meta, false, 133, false}, 0},
  };
  // Each KeyOrigin is the Qt key, the keypad flag, the native scan code and whether the event has
  // text, as KeyFilter builds it; the Qt key is printed on failure.
  for (const auto& [event, vk] : events) EXPECT_EQ(KeyEventToVirtualKey(event), vk) << event.qtKey;
}

TEST(KeyboardHook, EachKeyIsTranslatedOnceWhereverItTravelsAndWhenItComes) {
  // The list does not take F5, which travels up to the dialog; the edit
  // takes two letters held together.
  const std::pair<int, std::vector<KeyStroke>> rows[] = {
      {1003, {{Qt::Key_F5}, {Qt::Key_F5}, {Qt::Key_F5}}},
      {1007, {{Qt::Key_A, "a"}, {Qt::Key_B, "b"}}},
  };
  // Each row gets a fresh host and hook: three F5 strokes on the list, which travel up to the
  // dialog, and two letters held together on the edit.
  for (const auto& [control, keys] : rows) {
    Host host;
    ASSERT_TRUE(host.CreateIndirect(Controls()));
    g_hooked.clear();
    g_hook = SetWindowsHookEx(WH_KEYBOARD, &CALLBACK_Record, nullptr, 0);
    // HoldTogether builds every event in the same storage with one timestamp, so only the dispatch
    // tells the strokes apart.
    HoldTogether(host.GetDlgItem(control)->GetWidget(), keys);
    UnhookWindowsHookEx(g_hook);
    // Three F5 strokes must give 6 records and two letters 4, each press and release counted once.
    EXPECT_EQ(g_hooked.size(), 2 * keys.size()) << control;  // downs and ups
  }
}
