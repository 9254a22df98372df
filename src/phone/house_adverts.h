#pragma once

// The adverts that the plug-in has to show, and the screens that show them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "phone/screen.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace phone {

struct HouseAdvert {
    std::string sprite;
    std::string name;    // a term
    std::string slogan;  // a term
    engine::Color color;
    std::string link;

    void Describe(engine::Fields& fields);
};

// adverts.yaml.
struct HouseAdverts {
    std::vector<HouseAdvert> adverts;
    std::map<std::string, int> caps;  // by zone: the most showings in one session

    void Describe(engine::Fields& fields);
};

// A banner, an interstitial, or, given some seconds to watch, a rewarded video. It only reports that it is done: the
// plug-in closes it.
class AdvertScreen final : public Screen {
public:
    std::function<void()> onClick;
    std::function<void(bool watchedOut)> onDone;

    void Present(const HouseAdvert& advert);

    void Describe(engine::Fields& fields) override;

private:
    void OnFrame() override;
    void OnBack() override { CloseAdvert(); }

    void CloseAdvert() { Finish(false); }
    void VisitAdvertiser();
    void Finish(bool watchedOut);

    engine::Ref<engine::Sprite> picture, background;
    engine::Ref<engine::Label> name, slogan, countdown;
    engine::Ref<engine::ProgressBar> progress;
    float seconds = 0;
    float watched = 0;
    bool done = false;
    std::string link;
};

}  // namespace phone
