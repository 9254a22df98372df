#pragma once

// Thin wrappers of the phone's own services, which the game has no use for at present.

#include <memory>
#include <ranges>
#include <string>

#include "engine/core/event.h"

namespace game::Vantor {

// The phone's own two-button dialog. It lives until it is answered, whether or not the caller keeps it.
class Dialog {
public:
    engine::Event<bool> OnComplete;  // true for yes

    static std::shared_ptr<Dialog> Create(const std::string& title, const std::string& message, const std::string& yes,
                                          const std::string& no);
};

// The same for its message box.
class Message {
public:
    engine::Event<> OnComplete;

    static std::shared_ptr<Message> Create(const std::string& title, const std::string& content);
};

class User {
public:
    // A stored id takes the place of the given one.
    explicit User(std::string givenId = {});
    // The current user, made on first use.
    static User& Generate();

    const std::string& Id() const { return id; }
    void SaveIdIfNeeded() const;
    void generateUserId() {}
    static bool currentVersionIsOnDevelopment(const std::ranges::range auto& rows) { return !std::ranges::empty(rows); }

private:
    std::string id;
    bool idSaved = true;
};

}  // namespace game::Vantor
