#pragma once

#include <string>

#include "game/prelude.h"

// Letterboxes a screen that is taller than 16:9. The game doesn't switch it on.
namespace game::iPhoneXUIFit {

// The part of the screen's height that falls outside the band.
float VCropSize();
// Fixes the cameras now, and after every scene load.
void Init();
void FixCameras();
void UndoFixCameras();
// To every enabled camera that is not named BlackCamera.
void ApplyRectToCameras(Rect rect);
void OnLevelFinishedLoading(const std::string& scene);

}  // namespace game::iPhoneXUIFit
