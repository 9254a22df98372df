#pragma once

#include <string>

// The game's side of the advert kit.
namespace game::VantorMediation {

bool isRewardedVideoReady();
void ShowVideoRewardedWithZone(const std::string& zone);

}  // namespace game::VantorMediation
