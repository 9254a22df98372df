#pragma once

// The phone's own ways of telling and asking.

#include <functional>
#include <string>

namespace phone {

// A line that fades by itself. It replaces the one before.
void ShowNotice(const std::string& text);

// The back key answers no.
void ShowDialog(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                std::function<void(bool)> onAnswer);
void ShowMessageBox(const std::string& title, const std::string& message, const std::string& button = "Ok",
                    std::function<void()> onClosed = {});

}  // namespace phone
