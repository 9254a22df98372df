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
    for (const char* refused : {"", "--help", "/etc/passwd", "FILE:///etc/passwd", " file:///etc", "-a:b"}) {
        phone::OpenUrl(refused);
    }
    EXPECT_FALSE(engine::IsInterrupted());

    phone::OpenUrl("market://details?id=com.example.game");
    phone::OpenUrl("https://example.com/a b?c=%20&d=`\"\n");
    phone::ComposeMail("help@example.com?bcc=x", "Q&A \u00F1");
    phone::ComposeMail("", "Hi");
    EXPECT_THAT(sandbox.desktop.opened,
                ElementsAre("https://store.example.com/apps/details?id=com.example.game",
                            "https://example.com/a%20b?c=%20&d=%60%22%0A",
                            "mailto:help@example.com%3Fbcc%3Dx?subject=Q%26A%20%C3%B1", "mailto:?subject=Hi"));
}

TEST(OtherApps, AVisitIsOneLeavingAndOneReturnWhetherOrNotTheWindowLosesTheFocus) {
    PhoneSandbox sandbox;
    std::vector<std::string> changes;
    FocusWatcher::Start([&changes](const std::string& change) { changes.push_back(change); });

    phone::OpenUrl("https://example.com/");
    sandbox.Frames(60);
    EXPECT_THAT(std::exchange(changes, {}), ElementsAre("focus lost", "focus gained"));

    phone::OpenUrl("https://example.com/");
    sandbox.Frames(5);
    sandbox.world.SetBackground(true);
    EXPECT_THAT(changes, ElementsAre("focus lost"));
    sandbox.world.SetBackground(false);
    EXPECT_THAT(changes, ElementsAre("focus lost", "focus gained"));
    sandbox.Frames(60);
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
