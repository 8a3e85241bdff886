/*
 * Builds the failure text: the loaded string, then the chosen path in parentheses on its own line.
 */
#include "app/SaveFailure.h"

#include "platform/Numbers.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

std::string SaveFailedText(const std::string& path) {
  return platform::Format("%s\r\n(%s)", res::LoadString(res::kStrFileCreateFailed).c_str(), path.c_str());
}
