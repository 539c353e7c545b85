// Files handed to the person at the browser: the page offers them as downloads.
#pragma once

#include <string>

namespace platform {

namespace web {

/// Offers the file at `path` (in the page's file system) as a download named `name`, then
/// removes it. False when the file cannot be read.
bool OfferDownload(const std::string& path, const std::string& name);

}  // namespace web

}  // namespace platform
