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
// What each part of an address needs to keep; all else that is not a letter, a digit or "-._~" is escaped, above all
// what a shell behind the desktop's opener would read as its own: $ ( ) ; & ' ` * ! and blanks.
constexpr std::string_view kKeptBeforeQuery = ":/@[]%";
constexpr std::string_view kKeptInQuery = "&=/?:@+,%";
constexpr std::string_view kKeptInFragment = "/?:@=%";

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

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Keeps the escapes already made, and escapes a "%" that starts none.
std::string EncodePart(std::string_view part, std::string_view kept) {
    std::string escapedPercents;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const bool startsEscape = i + 2 < part.size() && IsHex(part[i + 1]) && IsHex(part[i + 2]);
        escapedPercents += part[i] == '%' && !startsEscape ? "%25" : std::string(1, part[i]);
    }
    return PercentEncode(escapedPercents, kept);
}

std::string SafeAddress(std::string_view url) {
    const std::size_t fragment = std::min(url.find('#'), url.size());
    const std::size_t query = std::min(url.find('?'), fragment);
    std::string address = EncodePart(url.substr(0, query), kKeptBeforeQuery);
    if (query < fragment) address += "?" + EncodePart(url.substr(query + 1, fragment - query - 1), kKeptInQuery);
    if (fragment < url.size()) address += "#" + EncodePart(url.substr(fragment + 1), kKeptInFragment);
    return address;
}

}  // namespace

void OpenUrl(const std::string& url) {
    const std::string address =
        SafeAddress(url.starts_with(kMarket) ? Setting("store.webPrefix").Text() + url.substr(kMarket.size()) : url);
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
