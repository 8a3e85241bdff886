#pragma once
// The one text that tells the operator a chosen file was not written.

#include <string>

// String 2503 with the path under it, so the operator sees which file of
// which folder failed.
std::string SaveFailedText(const std::string& path);
