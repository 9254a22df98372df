#pragma once

// The advert plug-in. It has no network behind it: it shows the house adverts, in turn, for the formats that the
// settings ads.* fill.
//
// Commands run on the activity's UI thread, and the listener is called there. Queries are safe on any thread. A
// full-screen advert goes: onShow, the game loses the focus, onReward if it was watched out, onClose, the game regains
// the focus. After each close the format is loaded again.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "phone/house_adverts.h"

namespace phone {

class Activity;

// `name` is the provider and `extra` the zone.
class EnginePluginListener {
public:
    virtual ~EnginePluginListener() = default;

    virtual void onInit(bool state) = 0;
    virtual void onMediationTypeLoad(int type) = 0;
    virtual void onClose(int type, const std::string& name, const std::string& extra) = 0;
    virtual void onClick(int type, const std::string& name, const std::string& extra) = 0;
    virtual void onError(const std::string& description, int type, const std::string& extra) = 0;
    virtual void onShow(int type, const std::string& name, const std::string& extra, int width, int height) = 0;
    virtual void onReward(int type, const std::string& name, const std::string& extra) = 0;
};

class EnginePlugin {
public:
    static constexpr int kBanner = 0;
    static constexpr int kInterstitial = 1;
    static constexpr int kRewardedVideo = 3;

    EnginePlugin();
    ~EnginePlugin();
    EnginePlugin(const EnginePlugin&) = delete;
    EnginePlugin& operator=(const EnginePlugin&) = delete;
    // From the main thread.
    static EnginePlugin& Instance() { return engine::Shared<EnginePlugin>(); }

    void setLogging(bool on) { logging = on; }
    // A further call replaces the listener and adds its formats.
    void init(Activity& activity, const std::string& appId, std::shared_ptr<EnginePluginListener> newListener,
              const std::vector<std::string>& adFormats);
    // Position: 0 bottom, 1 top. Size: 0 as wide as the screen, 1 of a fixed width.
    void showBanner(Activity& activity, const std::string& zone, int position = 0, int size = 0);
    void showInterstitial(Activity& activity, const std::string& zone);
    void showRewardedVideo(Activity& activity, const std::string& zone);
    void hideBanner(Activity& activity);
    // Shows which formats are loaded.
    void initTest(Activity& activity, const std::string& appId);

    bool isAdTypeLoaded(int type) const;
    bool isAdLocationCapped(const std::string& location, int type) const;

private:
    struct Showing {
        int type;
        std::string zone;
        std::string layout;
        glm::ivec2 size;
    };

    void Load(int type);
    // Empty when nothing stands in the way.
    std::string Obstacle(const Showing& showing) const;
    void Show(Activity& activity, const Showing& showing);
    void Close(Activity& activity, int type, bool watchedOut);
    void OpenScreen(Activity& activity, const Showing& showing, const HouseAdvert& advert);
    void Log(std::string_view what, int type) const;

    const HouseAdverts stock;
    const std::set<int> filled;
    const glm::ivec2 screenSize;

    // The UI thread's.
    std::shared_ptr<EnginePluginListener> listener;
    std::map<int, std::string> zoneOnScreen;  // by type
    std::size_t advertsShown = 0;
    bool logging = false;

    // The main thread's.
    std::map<int, engine::Ref<AdvertScreen>> screens;  // by type

    mutable std::mutex mutex;  // guards what the queries read
    std::set<int> loaded;
    std::map<std::pair<std::string, int>, int> timesShown;  // by zone and type
};

}  // namespace phone
