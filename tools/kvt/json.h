// Minimal JSON output helpers for `kvt --json`.
#pragma once

#include <string>
#include <string_view>

namespace kvt::cli {

// A JSON string literal (quotes included) of UTF-8 text.
std::string jsonString(std::string_view utf8);

}  // namespace kvt::cli
