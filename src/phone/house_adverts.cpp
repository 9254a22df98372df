/*
 * Fills an advert screen from a HouseAdvert, counts the seconds watched, and reports clicks and
 * the end through onClick and onDone. Running out of time and closing early both go through
 * Finish, which lets the first of them report.
 */
#include "phone/house_adverts.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "phone/other_apps.h"

namespace phone {

using namespace engine;

REGISTER_COMPONENT(AdvertScreen);

void HouseAdvert::Describe(Fields& fields) {
    FIELD(sprite);
    FIELD(name);
    FIELD(slogan);
    FIELD(color);
    FIELD(link);
}

void HouseAdverts::Describe(Fields& fields) {
    FIELD(adverts);
    FIELD(caps);
}

void AdvertScreen::Present(const HouseAdvert& advert) {
    picture->SetSprite(advert.sprite);
    background->color = advert.color;
    if (name) name->SetTerm(advert.name);
    slogan->SetTerm(advert.slogan);
    link = advert.link;
}

void AdvertScreen::OnFrame() {
    // Without seconds to watch, progress and countdown are left alone and the screen waits to be
    // closed.
    if (seconds <= 0 || done) return;
    watched += FrameTime();
    progress->SetValue(watched / seconds);
    // Rounded up and held at 1: with 5 seconds, 0.8 watched leaves 4.2 and shows 5.
    countdown->SetText(FormatText(Translate("ADVERTS/REWARD_IN"), std::max(1.0f, std::ceil(seconds - watched))));
    if (watched >= seconds) Finish(true);
}

void AdvertScreen::VisitAdvertiser() {
    if (done) return;
    onClick();
    OpenUrl(link);
}

void AdvertScreen::Finish(bool watchedOut) {
    // done is set before onDone runs, so a callback that leads back here reports nothing more.
    if (!std::exchange(done, true)) onDone(watchedOut);
}

void AdvertScreen::Describe(Fields& fields) {
    Screen::Describe(fields);
    FIELD(picture);
    FIELD(background);
    FIELD(name);
    FIELD(slogan);
    FIELD(countdown);
    FIELD(progress);
    FIELD(seconds);
    STATE(watched);
    HANDLER(CloseAdvert);
    HANDLER(VisitAdvertiser);
}

}  // namespace phone
