/*
 * Shows short notices, questions and message boxes as screens made from templates. The functions
 * open a screen first and fill in its labels afterwards. A question and a message box share
 * NativeDialog, whose buttons and back key end in Answer.
 */
#include "phone/popups.h"

#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "phone/screen.h"

namespace phone {

using namespace engine;

namespace {

class Notice final : public Screen, public Singleton<Notice> {
public:
    Ref<Label> text;

    void Describe(Fields& fields) override {
        Screen::Describe(fields);
        FIELD(text);
    }

private:
    void OnCreate() override {
        Screen::OnCreate();
        // The earlier notice must be closed before this one registers, because Instance() would
        // then name this one.
        if (Notice* earlier = Instance()) earlier->Close();
        Register(this);
    }
};

class NativeDialog final : public Screen {
public:
    Ref<Label> title, message, yes, no;
    std::function<void(bool)> onAnswer;

    void Describe(Fields& fields) override {
        Screen::Describe(fields);
        FIELD(title);
        FIELD(message);
        FIELD(yes);
        FIELD(no);
        HANDLER(AnswerYes);
        HANDLER(AnswerNo);
    }

private:
    void AnswerYes() { Answer(true); }
    void AnswerNo() { Answer(false); }
    void OnBack() override { AnswerNo(); }

    void Answer(bool isYes) {
        // Closing first means that the dialog is inactive, and its interruption over if it is
        // modal, before the callback runs and perhaps opens another.
        Close();
        if (onAnswer) onAnswer(isYes);
    }
};

NativeDialog& OpenDialog(const std::string& layout, const std::string& title, const std::string& message,
                         const std::string& yes) {
    // The label no is left to the caller, as a message box has just the one button to name.
    auto& dialog = Screen::Open<NativeDialog>(layout);
    dialog.title->SetText(title);
    dialog.message->SetText(message);
    dialog.yes->SetText(yes);
    return dialog;
}

}  // namespace

REGISTER_COMPONENT(Notice);
REGISTER_COMPONENT(NativeDialog);

void ShowNotice(const std::string& text) {
    Screen::Open<Notice>("notice").text->SetText(text);
}

void ShowDialog(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                std::function<void(bool)> onAnswer) {
    NativeDialog& dialog = OpenDialog("dialog", title, message, yes);
    dialog.no->SetText(no);
    dialog.onAnswer = std::move(onAnswer);
}

void ShowMessageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> onClosed) {
    NativeDialog& box = OpenDialog("message_box", title, message, button);
    // The answer is ignored, so the button and the back key count alike. An empty onClosed is not
    // wrapped: Answer would find the wrapper set, and calling the empty function inside it would
    // throw.
    if (onClosed) box.onAnswer = [onClosed = std::move(onClosed)](bool) { onClosed(); };
}

}  // namespace phone
