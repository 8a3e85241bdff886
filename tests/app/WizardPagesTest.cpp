// The simple wizard pages against the logger simulator, by road: each page's
// success, each refusal that sends nothing, each logger fault; and the keys
// and the busy refusal that every page shares.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <optional>

#include "app/wizard/DlgInputAntenaTest.h"
#include "app/wizard/DlgInputCheckIMEI.h"
#include "app/wizard/DlgInputInitReset.h"
#include "app/wizard/DlgInputIoRain.h"
#include "app/wizard/DlgInputTestMail.h"
#include "tests/app/WizardFixture.h"
#include "tests/support/qt/KeyStrokes.h"

namespace {
using S = CDlgMainSystem;
using Lines = std::vector<std::string>;
// Each test connects the simulated logger and queues a callback with Then<> for the next page of a
// given type. It then opens that page from the system page, RunPage, DoModalPage or
// ExecuteSettingItem. Inside the callback, Click presses controls, and SentSince(before) lists the
// commands the simulator received after a count taken just before the press. Message boxes collect
// in boxes and are checked once the page closes, so the order of clicks fixes the order of box
// texts. Faults injected with a count spoil that many matching commands.
constexpr int kNext = CInputBaseDlg::kNextButton;
constexpr int kBack = CInputBaseDlg::kBackButton;
// Box texts are compared verbatim through BoxTexts(), so every space and line break must match the
// page's text byte for byte.
constexpr const char* kFailed = "エラー！ 失敗しました";
constexpr const char* kNotConnected = "エラー！ 機器と接続していません";
constexpr const char* kNoImei = "IMEIを取得できません。\r\nSIMカードを確認してください。";
constexpr const char* kIllegal = "Illigal value!  ( 0.01 - 2.00 )";

// With no count given, the fault carries -1.
sim::Fault FaultOn(sim::FaultKind kind, const char* command, int count = -1) {
  sim::Fault f;
  f.kind = kind;
  f.command = command;
  f.count = count;
  return f;
}

}  // namespace

TEST_F(WizardTest, ResetBringsBackTheFactoryValuesAndTheSystemPageShowsThem) {
  // The values start away from the factory ones, so the later 3600 and 0.5 can only come from the
  // reset.
  sim.Update([](sim::SimState& s) {
    s.batteryStop = 4200;
    s.rainPerCount = 1.0;
  });
  ASSERT_TRUE(ConnectOk());
  // The battery stop value is shown divided by 1000 with one decimal: 4200 gives "4.2", and 3600
  // later gives "3.6".
  EXPECT_EQ(Text(S::kBatteryStop), "4.2");
  Then<CDlgInputInitReset>([this](CDlgInputInitReset& page) {
    EXPECT_FALSE(Shown(page, kBack));  // the only page of its walk
    EXPECT_EQ(Label(page, kNext), "OK");
    // The title band on white, the warning in red.
    const QImage shot = page.GetWidget()->grab().toImage();
    // Maps a control's screen rectangle into page client coordinates, so that it indexes the
    // grabbed image directly.
    const auto area = [&page](int id) {
      CRect rc;
      page.GetDlgItem(id)->GetWindowRect(&rc);
      page.ScreenToClient(&rc);
      return QRect(rc.left, rc.top, rc.Width(), rc.Height());
    };
    const QRect band = area(CInputBaseDlg::kTitleBand);
    // The sample sits two pixels inside the band's bottom-right corner.
    EXPECT_EQ(shot.pixelColor(band.right() - 2, band.bottom() - 2), QColor(Qt::white));
    int red = 0;
    const QRect warning = area(CInputBaseDlg::kWarning);
    for (int y = warning.top(); y <= warning.bottom(); ++y)
      for (int x = warning.left(); x <= warning.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        // Counts strongly red pixels; more than 20 of them shows red text drawn in the warning
        // area without depending on the font.
        red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
      }
    EXPECT_GT(red, 20);
    const size_t before = sim.ReceivedCommands().size();
    Click(page, CDlgInputInitReset::kResetButton);
    // The reset is followed by a re-read (HELLO, RD SYS, MAIL DSP), which is what refreshes the
    // system page afterwards.
    EXPECT_EQ(SentSince(before), (Lines{"ST RES", "HELLO", "RD SYS", "MAIL DSP"}));
    Click(page, kNext);
  });
  Click(System(), S::kInit);
  // An empty steps list means the queued callback was used and nothing is left over.
  EXPECT_TRUE(steps.empty());
  // Exactly one box is raised, and it is the success box.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "成功");
  EXPECT_EQ(boxes.boxes[0].caption, "Normal termination");
  EXPECT_EQ(sim.State().batteryStop, 3600);
  EXPECT_EQ(Text(S::kBatteryStop), "3.6");
  EXPECT_EQ(Text(S::kRainCoef), "0.5");
}

TEST_F(WizardTest, ResetRefusedLoggerFailsThreeTimesAndClosedPortSendsNothing) {
  ASSERT_TRUE(ConnectOk());
  CDlgInputInitReset page;
  Then<CDlgInputInitReset>([this](CDlgInputInitReset& p) {
    // Three NG answers use up the page's tries: three ST RES go out before the re-read, and the
    // refusal raises kFailed.
    sim.InjectFault(FaultOn(sim::FaultKind::Ng, "ST RES", 3));
    size_t before = sim.ReceivedCommands().size();
    Click(p, CDlgInputInitReset::kResetButton);
    EXPECT_EQ(SentSince(before), (Lines{"ST RES", "ST RES", "ST RES", "HELLO", "RD SYS", "MAIL DSP"}));
    // With the port closed, the reset is refused before anything is sent and kNotConnected is
    // raised.
    theApp.m_device.ClosePort();
    before = sim.ReceivedCommands().size();
    Click(p, CDlgInputInitReset::kResetButton);
    EXPECT_TRUE(SentSince(before).empty());
    Click(p, IDCANCEL);
  });
  // The page is constructed here and run on its own as kOnlyPage; cancelling returns kCancel.
  EXPECT_EQ(page.RunPage(&System(), CWizerdWorkCore::kOnlyPage), CWizerdWorkCore::kCancel);
  EXPECT_EQ(BoxTexts(), (Lines{kFailed, kNotConnected}));
  for (const auto& box : boxes.boxes) EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(WizardTest, RainCoefficientGoesOutAsTwoDecimalsAndIsReadBack) {
  ASSERT_TRUE(ConnectOk());  // the simulator counts 0.5 mm
  size_t before = 0;
  Then<CDlgInputIoRain>([&](CDlgInputIoRain& page) {
    // The read value 0.5 is shown with two decimals, while the list item below keeps one.
    EXPECT_EQ(page.m_comboRain.GetWindowText(), "0.50");
    ASSERT_EQ(page.m_comboRain.GetCount(), 2);
    EXPECT_EQ(page.m_comboRain.GetLBText(1), "1.0");
    page.m_comboRain.SetCurSel(1);
    before = sim.ReceivedCommands().size();
    Click(page, kNext);
  });
  Click(System(), S::kInputSetting);
  // The coefficient goes out with two decimals (1.0 becomes "RCAL 1.00"), followed by the usual
  // re-read.
  EXPECT_EQ(SentSince(before), (Lines{"RCAL 1.00", "HELLO", "RD SYS", "MAIL DSP"}));
  EXPECT_DOUBLE_EQ(theApp.m_device.m_workRead.m_sysInfo.m_dRainPerCount, 1.0);
  EXPECT_EQ(Text(S::kRainCoef), "1.0");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WizardTest, RainCoefficientRefusalsSendNothingAndAFailedWriteKeepsThePage) {
  ASSERT_TRUE(ConnectOk());
  const size_t start = sim.ReceivedCommands().size();
  Then<CDlgInputIoRain>([this](CDlgInputIoRain& page) {
    // These are refused because 0.004 rounds below 0.01, 2.01 is above 2.00, and nan and abc are
    // not numbers. Each refusal raises kIllegal, sends nothing and keeps the page shown.
    for (const char* text : {"0.004", "nan", "2.01", "abc"}) {
      page.m_comboRain.SetWindowText(text);
      Click(page, kNext);
      EXPECT_TRUE(page.IsWindowVisible()) << text;
    }
    // The value read, as typed: Next moves on without a run.
    page.m_comboRain.SetWindowText("0.5");
    Click(page, kNext);
  });
  Click(System(), S::kInputSetting);
  EXPECT_EQ(BoxTexts(), (Lines{kIllegal, kIllegal, kIllegal, kIllegal}));
  EXPECT_TRUE(SentSince(start).empty());

  // A NotEnd fault on RCAL makes every try fail: the page sends three times, re-reads, stays shown
  // and raises kFailed.
  sim.InjectFault(FaultOn(sim::FaultKind::NotEnd, "RCAL"));
  Then<CDlgInputIoRain>([this](CDlgInputIoRain& page) {
    page.m_comboRain.SetWindowText("2");
    const size_t before = sim.ReceivedCommands().size();
    Click(page, kNext);
    EXPECT_EQ(SentSince(before), (Lines{"RCAL 2.00", "RCAL 2.00", "RCAL 2.00", "HELLO", "RD SYS", "MAIL DSP"}));
    EXPECT_TRUE(page.IsWindowVisible());
    Click(page, IDCANCEL);
  });
  // Clearing the boxes leaves only the second run's boxes for the check below.
  boxes.boxes.clear();
  Click(System(), S::kInputSetting);
  EXPECT_EQ(BoxTexts(), (Lines{kFailed}));
  // The simulator never accepted a write, so its value stays 0.5.
  EXPECT_DOUBLE_EQ(sim.State().rainPerCount, 0.5);
}

TEST_F(WizardTest, RainCoefficientEditOnlyStoresWithoutSending) {
  ASSERT_TRUE(ConnectOk());
  Then<CDlgInputIoRain>([](CDlgInputIoRain& page) {
    page.m_comboRain.SetWindowText("1.504");
    Click(page, kNext);
  });
  const size_t before = sim.ReceivedCommands().size();
  // With kEditOnly, the typed value is stored into m_workEdit and nothing is sent; "1.504" rounds
  // to two decimals, giving 1.5.
  frame->ExecuteSettingItem(&System(), 3, CWizerdWorkCore::kEditOnly);
  EXPECT_TRUE(SentSince(before).empty());
  EXPECT_DOUBLE_EQ(theApp.m_device.m_workEdit.m_sysInfo.m_dRainPerCount, 1.5);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(RainCoefficient, TheValueIsJudgedAsItWillBeSent) {
  struct Row {
    const char* text;
    bool accepted;
    double value;
  };
  // Values are rounded to two decimals before the range check, so 2.004 → 2.00 passes while 2.006
  // → 2.01 fails, and 0.006 → 0.01 passes while 0.004 → 0.00 fails. Leading spaces and trailing
  // text are accepted, as " 1.25mm" shows.
  const Row rows[] = {
      {"0.5", true, 0.5},      {"1.0", true, 1.0},  {"2.00", true, 2.0}, {"2.004", true, 2.0}, {"0.006", true, 0.01},
      {" 1.25mm", true, 1.25}, {"0.004", false, 0}, {"0", false, 0},     {"-1", false, 0},     {"2.006", false, 0},
      {"nan", false, 0},       {"inf", false, 0},   {"abc", false, 0},   {"", false, 0},       {"1e-3", false, 0},
  };
  for (const Row& r : rows) {
    // The value starts at -1 and is compared only for rows that are accepted.
    double value = -1.0;
    EXPECT_EQ(CDlgInputIoRain::ToRainPerCount(r.text, &value), r.accepted) << r.text;
    if (r.accepted) {
      EXPECT_DOUBLE_EQ(value, r.value) << r.text;
    }
  }
}

TEST_F(WizardTest, ImeiPageAloneSucceedsOnlyWhenTheModuleGivesDigits) {
  ASSERT_TRUE(ConnectOk());
  CDlgInputCheckIMEI page;
  Then<CDlgInputCheckIMEI>([this](CDlgInputCheckIMEI& p) {
    // Run alone, the page hides both Next and Back, and its Cancel button carries the close label.
    EXPECT_FALSE(Shown(p, kNext));
    EXPECT_FALSE(Shown(p, kBack));
    EXPECT_EQ(Label(p, IDCANCEL), "閉じる");
    const size_t before = sim.ReceivedCommands().size();
    Click(p, CDlgInputCheckIMEI::kCheckButton);
    EXPECT_EQ(SentSince(before), (Lines{"MAIL IMEI"}));  // no re-read
    // A single answer without digits raises kNoImei with an exclamation icon; the empty IMEI that
    // follows gives kFailed.
    sim.InjectFault(FaultOn(sim::FaultKind::NoValue, "MAIL IMEI", 1));
    Click(p, CDlgInputCheckIMEI::kCheckButton);
    sim.Update([](sim::SimState& s) { s.imei.clear(); });  // the module answers "NG"
    Click(p, CDlgInputCheckIMEI::kCheckButton);
    Click(p, IDCANCEL);
  });
  EXPECT_EQ(page.DoModalPage(&System(), 0xFFFFFF02, CDlgInputCheckIMEI::IDD), IDCANCEL);
  ASSERT_EQ(BoxTexts(), (Lines{"成功", kNoImei, kFailed}));
  EXPECT_EQ(boxes.boxes[0].caption, "Check IMEI");
  EXPECT_EQ(boxes.boxes[1].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));

  boxes.boxes.clear();
  theApp.m_device.ClosePort();
  // ThenPress queues both presses; with the port closed nothing is sent and only kNotConnected is
  // raised.
  ThenPress<CDlgInputCheckIMEI>({CDlgInputCheckIMEI::kCheckButton, IDCANCEL});
  const size_t before = sim.ReceivedCommands().size();
  page.DoModalPage(&System(), 0xFFFFFF02, CDlgInputCheckIMEI::IDD);
  EXPECT_TRUE(SentSince(before).empty());
  EXPECT_EQ(BoxTexts(), (Lines{kNotConnected}));
}

TEST_F(WizardTest, TestMailAloneSendsAndWaitsForTheModuleWithoutReRead) {
  ASSERT_TRUE(ConnectOk());
  CDlgInputTestMail page;
  Then<CDlgInputTestMail>([this](CDlgInputTestMail& p) {
    EXPECT_EQ(Label(p, IDCANCEL), "閉じる");
    const size_t before = sim.ReceivedCommands().size();
    Click(p, CDlgInputTestMail::kSendButton);
    // Only MAIL START goes out; this page does no re-read.
    EXPECT_EQ(SentSince(before), (Lines{"MAIL START"}));
    // A single NG answer raises kFailed after the earlier success box.
    sim.InjectFault(FaultOn(sim::FaultKind::Ng, "MAIL START", 1));
    Click(p, CDlgInputTestMail::kSendButton);
    Click(p, IDCANCEL);
  });
  page.DoModalPage(&System(), 0x1002, CDlgInputTestMail::IDD);
  EXPECT_EQ(BoxTexts(), (Lines{"成功", kFailed}));
  EXPECT_EQ(boxes.boxes[0].caption, "Send test mail");
}

TEST_F(WizardTest, CheckPagesCloseAloneButKeepNextInAWalk) {
  // They act on their own button: alone nothing is left to confirm, while
  // in a walk Next is the only way on to the following page.
  struct Row {
    unsigned place;
    bool next;
    const char* cancel;
  };
  const Row rows[] = {{CWizerdWorkCore::kOnlyPage, false, "閉じる"},
                      {CWizerdWorkCore::kFirstPage, true, "キャンセル"},
                      {CWizerdWorkCore::kMiddlePage, true, "キャンセル"},
                      {CWizerdWorkCore::kLastPage, true, "キャンセル"}};
  for (const Row& r : rows) {
    CDlgInputAntenaTest antenna;
    CDlgInputTestMail mail;
    // Both pages are run at the same place; the base-class pointer lets one callback serve both.
    for (CInputBaseDlg* page : {static_cast<CInputBaseDlg*>(&antenna), static_cast<CInputBaseDlg*>(&mail)}) {
      // Failure messages name the page type and the place.
      SCOPED_TRACE(typeid(*page).name() + std::string(" place ") + std::to_string(r.place));
      Then<CInputBaseDlg>([&r](CInputBaseDlg& p) {
        EXPECT_EQ(Shown(p, kNext), r.next);
        EXPECT_EQ(Label(p, IDCANCEL), r.cancel);
        Click(p, IDCANCEL);
      });
      // Cancelling returns kCancel at every place.
      EXPECT_EQ(page->RunPage(frame, r.place), CWizerdWorkCore::kCancel);
    }
  }
}

TEST_F(WizardTest, AntennaFromTheTestPageShowsTheLevelPictureWithoutReRead) {
  ASSERT_TRUE(ConnectOk());
  Then<CDlgInputAntenaTest>([this](CDlgInputAntenaTest& p) {
    // The level stays -1 until a check has been made.
    EXPECT_EQ(p.m_nLevel.load(), -1);
    size_t before = sim.ReceivedCommands().size();
    Click(p, CDlgInputAntenaTest::kCheckButton);  // the simulator reads -85 dBm
    EXPECT_EQ(SentSince(before), (Lines{"RD ANT"}));
    // -85 dBm is at or above -88, which gives 4 bars.
    EXPECT_EQ(p.m_nLevel.load(), 4);
    // The pictures seen here are 385 for level 4 and 382 for level 1.
    EXPECT_TRUE(ShowsPicture(p, 385));

    // -120 falls in the -108 to -130 band, which gives 1 bar.
    sim.Update([](sim::SimState& s) { s.antenna = -120; });
    Click(p, CDlgInputAntenaTest::kCheckButton);
    EXPECT_EQ(p.m_nLevel.load(), 1);
    EXPECT_TRUE(ShowsPicture(p, 382));

    // An answer without its value is a failure, and the picture goes.
    sim.InjectFault(FaultOn(sim::FaultKind::NoValue, "RD ANT", 1));
    before = sim.ReceivedCommands().size();
    Click(p, CDlgInputAntenaTest::kCheckButton);
    EXPECT_EQ(SentSince(before), (Lines{"RD ANT"}));
    // A failed read resets the level to -1, and the picture is taken away.
    EXPECT_EQ(p.m_nLevel.load(), -1);
    EXPECT_FALSE(ShowsPicture(p, 382));
    Click(p, IDCANCEL);
  });
  frame->ExecuteSettingItem(&System(), 19, CWizerdWorkCore::kNoReRead);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(BoxTexts(), (Lines{kFailed}));
}

TEST(AntennaLevel, BarsBySignal) {
  // The bands run from -88 and above for 4 bars, -89 to -99 for 3, -100 to -107 for 2, -108 to
  // -130 for 1, and below -130 for 0. A reading of 0 gives -1, while a positive 12 gives 4.
  const std::pair<int32_t, int> rows[] = {{-50, 4},  {-88, 4},  {-89, 3},  {-99, 3},  {-100, 2}, {-107, 2},
                                          {-108, 1}, {-130, 1}, {-131, 0}, {-200, 0}, {0, -1},   {12, 4}};
  for (const auto& [signal, level] : rows) EXPECT_EQ(CDlgInputAntenaTest::LevelOf(signal), level) << signal;
}

TEST_F(WizardTest, EnterAndEscDoNothingOnAPage) {
  ASSERT_TRUE(ConnectOk());
  const size_t before = sim.ReceivedCommands().size();
  Then<CDlgInputIoRain>([](CDlgInputIoRain& page) {
    page.m_comboRain.SetWindowText("1.0");
    QLineEdit* field = qobject_cast<QComboBox*>(page.m_comboRain.GetWidget())->lineEdit();
    field->setFocus();
    // Return, Enter and Escape on the combo's line edit neither move the page on nor close it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) PressKey(field, key);
    // The field takes a digit; Enter in the same millisecond is still the page's.
    HoldTogether(field, {{Qt::Key_5, "5"}, {Qt::Key_Return, "\r"}});
    PressKey(page.GetWidget(), Qt::Key_Escape);
    EXPECT_TRUE(page.IsWindowVisible());
    // Since no key set a result, m_nPageResult still holds kClosed.
    EXPECT_EQ(page.m_nPageResult, CWizerdWorkCore::kClosed);
    Click(page, IDCANCEL);
  });
  Click(System(), S::kInputSetting);
  // After the cancel, neither a command nor a box has come from any of the keys.
  EXPECT_TRUE(SentSince(before).empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WizardTest, APageWorkBesideAnotherOperationNeitherRunsNorCountsAsDone) {
  ASSERT_TRUE(ConnectOk());
  CDlgInputIoRain page;
  // The success text is set beforehand so that the check below can show the page leaves it alone.
  theApp.m_device.m_strSuccess = "earlier";
  std::optional<RunResult> during;
  // The page's work is attempted while the operation started below is running and events are
  // pumped.
  WhenPumped([&] { during = page.RunWorkAndReport(nullptr); });
  const size_t before = sim.ReceivedCommands().size();
  frame->ExecuteSettingItem(nullptr, -2, 0);
  // The second piece of work is refused with kBusy.
  EXPECT_EQ(during, RunResult::kBusy);
  // Only the running operation's RD SYS reaches the simulator.
  EXPECT_EQ(SentSince(before), (Lines{"RD SYS"}));
  EXPECT_EQ(theApp.m_device.m_strSuccess, "earlier");  // the running operation's texts stay
  // The refusal raises one box carrying the busy string.
  EXPECT_EQ(BoxTexts(), (Lines{res::LoadString(res::kStrBusy)}));
}
