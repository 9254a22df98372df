#pragma once

namespace phone {

enum class Platform { Android, IPhone, Editor, Desktop };

// What the game takes itself to be running on: the setting phone.platform.
Platform CurrentPlatform();

}  // namespace phone
