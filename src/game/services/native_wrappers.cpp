/*
 * Turns the phone's callback pop-ups into objects with an OnComplete event, and keeps a user id in
 * the preferences.
 */
#include "game/services/native_wrappers.h"

#include "engine/core/shared.h"
#include "engine/storage/preferences.h"
#include "phone/popups.h"

namespace game::Vantor {
namespace {

constexpr const char* kUserIdKey = "UserId";

}  // namespace

std::shared_ptr<Dialog> Dialog::Create(const std::string& title, const std::string& message, const std::string& yes,
                                       const std::string& no) {
    auto dialog = std::make_shared<Dialog>();
    // The captured shared_ptr is what keeps the dialog alive until the answer; with a plain
    // pointer, a caller who dropped the result would leave the callback nothing to raise.
    phone::ShowDialog(title, message, yes, no, [dialog](bool isYes) { dialog->OnComplete.Raise(isYes); });
    return dialog;
}

std::shared_ptr<Message> Message::Create(const std::string& title, const std::string& content) {
    auto message = std::make_shared<Message>();
    phone::ShowMessageBox(title, content, "Ok", [message] { message->OnComplete.Raise(); });
    return message;
}

User::User(std::string givenId) : id(engine::Prefs().GetText(kUserIdKey)) {
    // An empty stored text counts as no id.
    if (id.empty()) id = std::move(givenId);
}

User& User::Generate() {
    return engine::Shared<User>();
}

void User::SaveIdIfNeeded() const {
    if (idSaved) return;
    engine::Prefs().SetText(kUserIdKey, id);
    engine::Prefs().Flush();
}

}  // namespace game::Vantor
