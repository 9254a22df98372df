/*
 * Answers questions about the device from the phone settings, read again at each call, and falls
 * back on the system's network interfaces when phone.online fixes nothing. CheckSettings rejects
 * values that the readers here don't test for themselves.
 */
#include "phone/platform.h"

#include <string>

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/scene/fields.h"
#include "engine/storage/settings.h"

namespace phone {
namespace {

// Asks the system about its network interfaces, and so sends nothing.
bool HasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* each = interfaces; each && !found; each = each->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        const bool hasAddress =
            each->ifa_addr && (each->ifa_addr->sa_family == AF_INET || each->ifa_addr->sa_family == AF_INET6);
        // Loopback runs even with no network, and so doesn't count.
        found = hasAddress && (each->ifa_flags & IFF_RUNNING) != 0 && (each->ifa_flags & IFF_LOOPBACK) == 0;
    }
    // The list is ours to free once getifaddrs succeeds; a match ends the loop through found, not
    // by a return, so this is still reached.
    freeifaddrs(interfaces);
    return found;
}

}  // namespace

engine::EnumTable<Platform> EnumNames(Platform) {
    return {{"android", Platform::Android},
            {"iphone", Platform::IPhone},
            {"editor", Platform::Editor},
            {"desktop", Platform::Desktop}};
}

Platform CurrentPlatform() {
    return engine::ReadAs<Platform>(engine::Setting("phone.platform"));
}

bool IsOnline() {
    // Either true or false in the setting wins over the system; the interfaces are asked when it
    // holds neither.
    const std::optional<bool> fixed = engine::Setting("phone.online").TryBool();
    return fixed ? *fixed : HasNetwork();
}

float ScreenDpi() {
    return engine::Setting("phone.dpi").Number();
}

void CheckSettings() {
    if (const engine::Data& dpi = engine::Setting("phone.dpi"); dpi.Number() <= 0) {
        dpi.Fail("phone.dpi is the screen's dots per inch, and must be above 0");
    }
    const engine::Data& address = engine::Setting("cloud.address");
    const std::string& text = address.Text();
    if (!text.empty() && !text.starts_with("http://") && !text.starts_with("https://")) {
        address.Fail("cloud.address must be empty, or an address that begins with http:// or https://");
    }
}

}  // namespace phone
