/*
 * Links, mail and shared texts are sent off and compared with what the sandbox's desktop recorded
 * as opened or holds on its clipboard. Addresses are expected in encoded form, market links as web
 * addresses of a store. A visit to another app is followed through the focus changes it reports,
 * and a notice on the screen is expected where nothing can be opened.
 */
#include "phone/other_apps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/phone_sandbox.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(OtherApps, GetEncodedAddressesAndNeverAFileOrAnOption) {
    PhoneSandbox sandbox;
    // Neither the capitals of FILE: nor a leading space may hide a file address, and -a:b is an
    // option despite its colon. The exact list checked below would show a refused one that got
    // through.
    for (const char* refused : {"", "--help", "/etc/passwd", "FILE:///etc/passwd", " file:///etc", "-a:b"}) {
        phone::OpenUrl(refused);
    }
    EXPECT_FALSE(engine::IsInterrupted());

    phone::OpenUrl("market://details?id=com.example.game");
    phone::OpenUrl("https://example.com/a b?c=%20&d=`\"\n");
    // The question mark becomes %3F, so bcc stays in the address part and doesn't turn into a mail
    // field.
    phone::ComposeMail("help@example.com?bcc=x", "Q&A \u00F1");
    phone::ComposeMail("", "Hi");
    EXPECT_THAT(sandbox.desktop.opened,
                ElementsAre("https://store.example.com/apps/details?id=com.example.game",
                            "https://example.com/a%20b?c=%20&d=%60%22%0A",
                            "mailto:help@example.com%3Fbcc%3Dx?subject=Q%26A%20%C3%B1", "mailto:?subject=Hi"));
}

TEST(OtherApps, LinksReachTheDesktopWithNothingThatAShellWouldReadAndStillWork) {
    // An ampersand is kept in the query, where it parts the fields, but becomes %26 in a path or
    // fragment. A % stays if two hex digits follow, as in %2F; otherwise it becomes %25, so 100%
    // turns into 100%25.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/$(reboot);x&y'z*!", "https://example.com/%24%28reboot%29%3Bx%26y%27z%2A%21"},
        {"https://example.com/p?q=$(id)&r=a;b`c`&s=1+2,3",
         "https://example.com/p?q=%24%28id%29&r=a%3Bb%60c%60&s=1+2,3"},
        {"https://example.com/#top&$(x)", "https://example.com/#top%26%24%28x%29"},
        {"https://example.com/100%/a%2Fb%zz?x=%", "https://example.com/100%25/a%2Fb%25zz?x=%25"},
        {"https://user@example.com:8080/a/b?c=d&e=f#g", "https://user@example.com:8080/a/b?c=d&e=f#g"},
        {"market://details?id=com.example.game&referrer=a;b",
         "https://store.example.com/apps/details?id=com.example.game&referrer=a%3Bb"},
    };
    PhoneSandbox sandbox;
    for (const auto& [link, handedOver] : cases) {
        phone::OpenUrl(link);
        EXPECT_EQ(sandbox.desktop.opened.back(), handedOver) << link;
    }
}

TEST(OtherApps, AVisitIsOneLeavingAndOneReturnWhetherOrNotTheWindowLosesTheFocus) {
    PhoneSandbox sandbox;
    std::vector<std::string> changes;
    FocusWatcher::Start([&changes](const std::string& change) { changes.push_back(change); });

    phone::OpenUrl("https://example.com/");
    sandbox.Frames(60);
    // No real change of focus occurs here, so the return has to come by itself within 60 frames.
    // The exchange empties the list for the second visit.
    EXPECT_THAT(std::exchange(changes, {}), ElementsAre("focus lost", "focus gained"));

    phone::OpenUrl("https://example.com/");
    sandbox.Frames(5);
    sandbox.world.SetBackground(true);
    EXPECT_THAT(changes, ElementsAre("focus lost"));
    sandbox.world.SetBackground(false);
    EXPECT_THAT(changes, ElementsAre("focus lost", "focus gained"));
    sandbox.Frames(60);
    // Going to the background for real repeats neither change, and no belated return follows
    // within 60 frames.
    EXPECT_EQ(changes.size(), 2);
}

TEST(OtherApps, WhatCannotBeHandedOverGoesToTheClipboardWithOnePassingNotice) {
    PhoneSandbox sandbox;
    sandbox.desktop.hasBrowser = false;
    phone::OpenUrl("https://example.com/");
    sandbox.Frames(30);
    EXPECT_EQ(sandbox.desktop.clipboard, "https://example.com/");
    EXPECT_THAT(engine::VisibleTexts(), ElementsAre(HasSubstr("open that link")));

    phone::Share("Share", "I scored 12");
    sandbox.Frames(30);
    EXPECT_EQ(sandbox.desktop.clipboard, "I scored 12");
    EXPECT_THAT(engine::VisibleTexts(), ElementsAre("Share\nCopied to the clipboard."));
    sandbox.Frames(180);
    EXPECT_THAT(engine::VisibleTexts(), IsEmpty());
}

}  // namespace
}  // namespace test
