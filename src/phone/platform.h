#pragma once

namespace phone {

enum class Platform { Android, IPhone, Editor, Desktop };

// What the game takes itself to be running on: the setting phone.platform.
Platform CurrentPlatform();
inline bool IsPhone() {
    return CurrentPlatform() == Platform::Android || CurrentPlatform() == Platform::IPhone;
}

// Whether the internet can be reached: the setting phone.online, or what the system says.
bool IsOnline();
// The setting phone.dpi.
float ScreenDpi();

// Refuses, with the file and line, the settings that the phone's parts could not work with. Run at start.
void CheckSettings();

}  // namespace phone
