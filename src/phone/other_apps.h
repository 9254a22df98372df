#pragma once

// The phone's other applications, for which the desktop's stand in.

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace phone {

// Hands a link to the desktop; "market://" stands for the setting store.webPrefix. Local files are refused. The game
// hears of leaving and of returning, even where its window keeps the focus.
void OpenUrl(const std::string& url);
void ComposeMail(const std::string& recipient, const std::string& subject);
// Puts the message on the clipboard, and says so.
void Share(const std::string& caption, const std::string& message);

// The setting phone.installed.
std::vector<std::string> InstalledPackages();
// Raises OnPackageChecked, with the id and whether it is installed, in the next frame.
void CheckPackage(const std::string& packageId);
engine::Event<const std::string&, bool>& OnPackageChecked();

}  // namespace phone
