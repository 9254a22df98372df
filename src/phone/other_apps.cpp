#include "phone/other_apps.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/storage/settings.h"
#include "engine/text/localization.h"
#include "phone/activity.h"
#include "phone/popups.h"

namespace phone {

using namespace engine;

namespace {

constexpr std::string_view kMarket = "market://";
// What has a meaning in an address, and so must stay as it is.
constexpr std::string_view kDelimiters = ":/?#[]@!$&'()*+,;=%";

// The time that the player spends in another application. It lasts a moment, or until the window, having lost the
// focus meanwhile, gets it back.
class Visit : public Referable {
public:
    Visit() {
        Shared<FrameEvents>().OnBegin.Add(this, &Visit::CountDown);
        Shared<FrameEvents>().OnBackground.Add(this, [this](bool) { End(); });
    }

    void Begin() {
        if (std::exchange(framesLeft, kFrames) == 0) BeginInterruption();
    }

private:
    static constexpr int kFrames = 30;

    void CountDown() {
        if (framesLeft > 0 && --framesLeft == 0) EndInterruption();
    }
    void End() {
        if (std::exchange(framesLeft, 0) > 0) EndInterruption();
    }

    int framesLeft = 0;
};

struct Packages {
    Event<const std::string&, bool> OnChecked;
};

// In lower case; empty when the address has none.
std::string SchemeOf(const std::string& address) {
    std::string scheme;
    for (const unsigned char c : address) {
        if (c == ':') return scheme;
        const bool mayFollow = std::isdigit(c) != 0 || c == '+' || c == '-' || c == '.';
        if (std::isalpha(c) == 0 && (scheme.empty() || !mayFollow)) break;
        scheme += static_cast<char>(std::tolower(c));
    }
    return {};
}

}  // namespace

void OpenUrl(const std::string& url) {
    const std::string address = PercentEncode(
        url.starts_with(kMarket) ? Setting("store.webPrefix").Text() + url.substr(kMarket.size()) : url, kDelimiters);
    if (const std::string scheme = SchemeOf(address); scheme.empty() || scheme == "file") {
        LogWarning("Not a link that may be opened: {}", address);
        return;
    }
    Trace("open " + address);
    if (Host* host = App().host; host && !host->OpenAddress(address)) {
        host->SetClipboard(address);
        ShowNotice(Translate("PHONE/LINK_COPIED"));
    }
    Shared<Visit>().Begin();
}

void ComposeMail(const std::string& recipient, const std::string& subject) {
    OpenUrl("mailto:" + PercentEncode(recipient, "@") + "?subject=" + PercentEncode(subject));
}

void Share(const std::string& caption, const std::string& message) {
    if (Host* host = App().host) host->SetClipboard(message);
    ShowNotice(caption + "\n" + Translate("PHONE/SHARE_COPIED"));
}

std::vector<std::string> InstalledPackages() {
    return ReadAs<std::vector<std::string>>(Setting("phone.installed"));
}

void CheckPackage(const std::string& packageId) {
    Activity::Current().RunNextFrame(
        [packageId] { OnPackageChecked().Raise(packageId, std::ranges::count(InstalledPackages(), packageId) > 0); });
}

Event<const std::string&, bool>& OnPackageChecked() {
    return Shared<Packages>().OnChecked;
}

}  // namespace phone
