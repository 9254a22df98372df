#include "phone/platform.h"

#include "engine/scene/fields.h"
#include "engine/storage/settings.h"

namespace phone {

engine::EnumTable<Platform> EnumNames(Platform) {
    return {{"android", Platform::Android},
            {"iphone", Platform::IPhone},
            {"editor", Platform::Editor},
            {"desktop", Platform::Desktop}};
}

Platform CurrentPlatform() {
    return engine::ReadAs<Platform>(engine::Setting("phone.platform"));
}

}  // namespace phone
