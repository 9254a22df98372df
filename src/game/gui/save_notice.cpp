/*
 * Watches the state of saving each frame and turns its changes into a notice. A frame first
 * retries a failed save, then announces news, then lets news run out, and last decides whether the
 * lasting notice shows. News hides the lasting notice for passingSeconds.
 */
#include "game/gui/save_notice.h"

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "game/foundation/game_data.h"
#include "game/foundation/translations_manager.h"
#include "game/run/game_attribute.h"

namespace game {
namespace {

std::string Translated(const char* term) {
    return TranslationsManager::Instance()->GetTranslationWithFullId(term);
}

std::string Why(Preferences::Trouble trouble) {
    switch (trouble) {
        case Preferences::Trouble::DiskFull: return Translated("SAVING/DISK_FULL");
        case Preferences::Trouble::NotWritable: return Translated("SAVING/NOT_WRITABLE");
        case Preferences::Trouble::ReadOnly: return Translated("SAVING/READ_ONLY");
        case Preferences::Trouble::Failed:
        case Preferences::Trouble::None: break;
    }
    return Translated("SAVING/FAILED");
}

}  // namespace

REGISTER_COMPONENT(SaveNotice);

void SaveNotice::Describe(Fields& fields) {
    FIELD(panel);
    FIELD(message);
    FIELD(passingSeconds);
    FIELD(retrySeconds);
}

void SaveNotice::OnStart() {
    // Counts from here, so that purchases undone before the notice started are not announced.
    undoneSeen = Prefs().UndoneCount();
    panel->SetActive(false);
}

void SaveNotice::OnFrame() {
    // The countdown runs only while there is trouble. It starts at 0, so the first failure is
    // retried at once, and later ones every retrySeconds.
    if (Prefs().CurrentTrouble() != Trouble::None && (retryLeft -= FrameTime()) <= 0) {
        retryLeft = retrySeconds;
        GameData::SaveToDisk();
    }
    // Read again, since the retry above may have changed it.
    const Trouble trouble = Prefs().CurrentTrouble();
    if (Prefs().UndoneCount() != undoneSeen) {
        undoneSeen = Prefs().UndoneCount();
        // Marks the trouble as told; otherwise the next frame would take it for news and replace
        // the message about the purchase.
        shownTrouble = trouble;
        Show(FormatText(Translated("SAVING/NOT_BOUGHT"), Why(trouble)));
    } else if (trouble != shownTrouble) {
        shownTrouble = trouble;
        Show(trouble == Trouble::None ? Translated("SAVING/SAVED_AGAIN") : LastingText());
    }
    if (passingLeft > 0) {
        passingLeft -= FrameTime();
        return;
    }
    // While saving fails the notice stays, but off the road while a run is played.
    const GameAttribute* run = GameAttribute::Instance();
    const bool lasting = trouble != Trouble::None && !(run && run->isPlaying);
    // The text is set only as the lasting notice appears, not in each frame. Show clears
    // showsLasting, so the text is put back after news has overwritten it.
    if (lasting && !showsLasting) message->SetText(LastingText());
    showsLasting = lasting;
    panel->SetActive(lasting);
}

void SaveNotice::Show(const std::string& text) {
    message->SetText(text);
    panel->SetActive(true);
    passingLeft = passingSeconds;
    showsLasting = false;
}

std::string SaveNotice::LastingText() const {
    return FormatText(Translated("SAVING/CANT_SAVE"), Why(shownTrouble));
}

}  // namespace game
