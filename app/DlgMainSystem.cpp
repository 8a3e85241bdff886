/*
 * A settings page showing the connected logger's system information and running its setting
 * actions. Refresh fills the fields from the device's last read state in theApp.m_device, or
 * blanks them and disables the action buttons while the port is closed. Four buttons hand their
 * item to loggerpage::ExecuteSettingItem. Time synchronisation instead runs ThreadWork through
 * loggerpage::RunPageWork with the main frame disabled, then rereads. A clock timer started in
 * OnInitDialog keeps the device time field moving: it is tied to the page being shown and stopped
 * in OnDestroy, all through m_nTimerId.
 */
#include "app/DlgMainSystem.h"

#include <cmath>
#include <cstring>

#include "app/Kestrix2CommApp.h"
#include "app/LoggerPage.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "res/StringIds.h"

namespace {
constexpr const char* kSyncCaption = "Time Synchronization";

// Logger text is 8-bit; what is not valid UTF-8 shows as U+FFFD.
std::string Display(std::string_view logger) { return platform::ToValidUtf8(logger); }
// strnlen bounds the scan to the field's size, so a fixed field with no terminating zero ends at
// its last byte instead of running past it.
std::string Display(const char* field, size_t size) { return Display(std::string_view(field, strnlen(field, size))); }

// The coefficient is set in hundredths: one decimal where that says it
// exactly, two where the hundredth counts. Rounded first, since 1.25 or 0.3
// as a double lies a hair off its decimal.
std::string RainCoefText(double perCount) {
  // For example, 1.25 gives 125 hundredths, and 125 % 10 is 5, so it shows "1.25"; 0.3 gives 30,
  // which ends in 0, so it shows "0.3".
  const long long hundredths = std::llround(perCount * 100.0);
  return platform::Format(hundredths % 10 == 0 ? "%0.1f" : "%0.2f", static_cast<double>(hundredths) / 100.0);
}
}  // namespace

// Each button id is bound to a lambda that calls its handler on this page.
CDlgMainSystem::CDlgMainSystem() : CLoggerPageDlg(IDD) {
  MapCommand(kInit, [this] { OnBnClickedInit(); });
  MapCommand(kBatteryAlarm, [this] { OnBnClickedBatteryAlarm(); });
  MapCommand(kUpdate, [this] { OnBnClickedUpdate(); });
  MapCommand(kTimeSync, [this] { OnBnClickedTimeSync(); });
  MapCommand(kInputSetting, [this] { OnBnClickedInputSetting(); });
}

void CDlgMainSystem::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kDeviceTime, m_editDeviceTime);
  DDX_Control(dx, kRainCoef, m_staticRainCoef);
}

BOOL CDlgMainSystem::OnInitDialog() {
  CDialog::OnInitDialog();
  // The timer id kept in m_nTimerId is the one OnShowWindow, OnTimer and OnDestroy hand back to
  // the same helpers.
  loggerpage::StartClockTimer(*this, m_nTimerId, kClockTimer);
  return TRUE;
}

void CDlgMainSystem::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  loggerpage::OnClockPageShown(*this, show, m_nTimerId, kClockTimer);
}

void CDlgMainSystem::OnDestroy() {
  loggerpage::StopClockTimer(*this, m_nTimerId);
  CDialog::OnDestroy();
}

void CDlgMainSystem::OnTimer(UINT_PTR id) {
  // A false answer means the timer is not the clock's, so the base class gets it.
  if (!loggerpage::OnClockTimer(*this, id, m_nTimerId, kDeviceTime, m_tShownClock)) CDialog::OnTimer(id);
}

void CDlgMainSystem::Refresh() {
  const bool connected = loggerpage::IsPortOpen();
  if (connected) {
    CKX2Device& device = theApp.m_device;
    const CKX2SysInfo& sys = device.m_workRead.m_sysInfo;
    const std::string name = device.m_protocol.GetTextField();
    SetDlgItemText(kDeviceName, name);
    SetDlgItemText(kVersion, Display(device.m_protocol.m_strVersion));

    // The IMEI names the unit better than the model name where there is one.
    std::string line = name;
    // Example: a name "KX2" and a serial "S1" give "KX2/SN:S1", and an IMEI "123" turns that into
    // "IMEI:123/SN:S1". With no serial, the field keeps whatever it showed before.
    const std::string imei = Display(device.m_workRead.m_mailInfo.m_strImei);
    if (!imei.empty()) line = "IMEI:" + imei;
    const std::string serial = Display(sys.m_szSerial, sizeof sys.m_szSerial);
    if (!line.empty()) line += "/";
    line += "SN:" + serial;
    if (!serial.empty()) SetDlgItemText(kProductLine, line);

    // Both ids at zero shows an empty field rather than "0 - 0".
    SetDlgItemText(kRecordRange, sys.m_nIdFirst == 0 && sys.m_nIdLast == 0
                                     ? std::string()
                                     : platform::Format("%d - %d", sys.m_nIdFirst, sys.m_nIdLast));
    // The stored value is divided by 1000 and shown with one decimal.
    SetDlgItemText(kBatteryStop, platform::Format("%0.1f", sys.m_nBatteryStop / 1000.0));
    SetDlgItemText(kRainCoef, RainCoefText(sys.m_dRainPerCount));
  } else {
    for (UINT id : {kProductLine, kDeviceName, kVersion, kRecordRange, kBatteryStop, kRainCoef}) {
      SetDlgItemText(static_cast<int>(id), std::string());
    }
  }
  // The time synchronisation stays enabled: it reports a closed port itself.
  for (UINT id : {kInit, kInputSetting, kBatteryAlarm, kUpdate}) {
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(connected ? TRUE : FALSE);
  }
}

void CDlgMainSystem::OnBnClickedInit() { loggerpage::ExecuteSettingItem(this, kItemReset); }
void CDlgMainSystem::OnBnClickedBatteryAlarm() { loggerpage::ExecuteSettingItem(this, kItemBatteryAlarm); }
void CDlgMainSystem::OnBnClickedUpdate() { loggerpage::ExecuteSettingItem(this, kItemReread); }
void CDlgMainSystem::OnBnClickedInputSetting() { loggerpage::ExecuteSettingItem(this, kItemRainCoef); }

void CDlgMainSystem::OnBnClickedTimeSync() {
  // A busy page or a declined confirmation returns before the main frame is disabled, so both
  // EnableMainFrame calls run on every path past this line.
  if (RefuseWhileBusy(this) || !loggerpage::Confirm(*this, res::kStrSyncConfirm, kSyncCaption)) return;
  loggerpage::EnableMainFrame(FALSE);
  // Only kDone counts as success, and only then is the same reread as the Update button run.
  const bool done = loggerpage::RunPageWork(*this, *this) == RunResult::kDone;
  if (done) loggerpage::ExecuteSettingItem(this, kItemReread);
  loggerpage::ShowOutcome(*this, done, kSyncCaption);
  loggerpage::EnableMainFrame(TRUE);
}

// The synchronisation reports by its own box, so it sets no failure text.
WorkResult CDlgMainSystem::ThreadWork() {
  // Only kOk from the device counts as done; every other result is a failure.
  return theApp.m_device.SyncServerTime() == DeviceResult::kOk ? WorkResult::kDone : WorkResult::kFailed;
}
