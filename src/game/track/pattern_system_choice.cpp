/*
 * Decides what goes on a floor of the track: the building pattern beside it and the item pattern
 * on it. For one floor, selectNextBuildingPattern has to run before getItemPattern, because the
 * first may start a theme change and set makeTunnel, and the second then answers with a tunnel
 * entrance. Most choices draw a random index and test it, with a limit on the number of draws. The
 * tunnel flags, previousRamp, the place in a sequence of several floors and the race times of past
 * events carry the state from one floor to the next.
 */
#include <typeinfo>

#include "engine/core/random.h"
#include "game/police/boss_behaviour.h"
#include "game/police/boss_manager.h"
#include "game/run/game_controller.h"
#include "game/track/current_run.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

using current_run::InTutorial;
using current_run::RaceTime;

// The requests after a restart that come back empty, to give the player a clear road.
constexpr int nEmptyPatterns = 1;
constexpr int nEmptyPatternsSaveMe = 2;

// The number of draws is limited so that a table in which nothing fits the moment can't hang the
// game.
constexpr int kItemPatternDraws = 199;
constexpr int kBuildingPatternDraws = 100;
constexpr int kTunnelLaneDraws = 100;
constexpr int kTunnelPatternDraws = 20;

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

// A tunnel never opens while a boss fights or is about to.
bool IsBossDue() {
    const BossManager* bosses = BossManager::Instance();
    return bosses && bosses->BossIsDue();
}

bool IsLonger(float time, int seconds) {
    return time > static_cast<float>(seconds);
}

// Never before `min`, always after `max`, and one time in four in between.
bool IsTimeUp(float time, int min, int max) {
    return IsLonger(time, min) && (IsLonger(time, max) || PassesOdds(25));
}

// An index below `count`: the first draw that is accepted, else the last.
template <class Accept>
int DrawIndex(std::size_t count, int draws, Accept accept) {
    int index = 0;
    for (int draw = 0; draw < draws; ++draw) {
        // The upper bound is left out, so a count of 5 gives 0 to 4.
        index = RandomInt(0, static_cast<int>(count));
        if (accept(index)) break;
    }
    return index;
}

template <class Accept>
int DrawItemPattern(std::size_t count, Accept accept) {
    const int pattern = DrawIndex(count, kItemPatternDraws, accept);
    // The last draw may be one that was refused, so it is tested once more. The fallback pattern
    // is used without a test of its own.
    return accept(pattern) ? pattern : PatternSystem::fallbackPatternIndex;
}

}  // namespace

// Returns -1 for a floor without buildings: in a tunnel, and on the floor where a theme change
// begins.
int PatternSystem::selectNextBuildingPattern(bool isInitialFloor) {
    if (makeTunnel) return -1;
    // The time test rolls its one-in-four chance again on each floor between the two limits. Two
    // themes are the least that will do, or the search in selectNextTheme would not end.
    if (timeToChangeThemeReached() && itemPatternSystemAllowThemeChange(isInitialFloor) && GetNumThemes() > 1) {
        changeTheme();
        return -1;
    }
    const int pattern = getBuildingPatternIndex(isInitialFloor);
    // Remembered for minTimeBetweenCrossesReached, which keeps the crosses apart.
    if (isBuildingPatternWithCross(pattern)) crossTime = RaceTime();
    return pattern;
}

// themeTime is not simply the moment of the last change. OnFrame pushes it forward to pause the
// theme's clock, and getTunnelPatternIndex sets it back to make a change due.
bool PatternSystem::timeToChangeThemeReached() const {
    return IsTimeUp(RaceTime() - themeTime, themeMinTime, themeMaxTime);
}

// A theme change needs a tunnel entrance on this same floor. After a ramp or inside a sequence,
// getItemPattern would take another branch and the entrance would come late, on a floor that had
// already lost its buildings. A third of noTunnelTimeMin is enough here, cut to whole seconds, so
// 20 gives 6.
bool PatternSystem::itemPatternSystemAllowThemeChange(bool isInitialFloor) const {
    return IsLonger(RaceTime() - noTunnelTime, noTunnelTimeMin / 3) && !previousRamp && !isInitialFloor &&
           !DoingMultipleItemPattern() && !InTutorial() && shouldInstantiateItems && !IsBossDue();
}

bool PatternSystem::IsTunnelTheme(int themeId) const {
    return Contains(tunnelTheme, themeId);
}

void PatternSystem::changeTheme() {
    selectNextTheme();
    themeTime = RaceTime();
    prepareTunnelForThemeChanging();
    // Raised last, so that listeners find the new theme, its start time and the tunnel flags in
    // place.
    OnThemeChanged.Raise();
}

void PatternSystem::selectNextTheme() {
    // Kept because selectFloorMaterial still needs the old theme for the start of the tunnel.
    lastTheme = theme;
    // With tunnelWithTheme set, one tunnel theme doesn't follow another, so there has to be a
    // theme outside tunnelTheme for the search to end.
    const bool mustLeaveTunnels = tunnelWithTheme && IsTunnelTheme(lastTheme);
    while (theme == lastTheme || (mustLeaveTunnels && IsTunnelTheme(theme))) theme = RandomInt(0, GetNumThemes());
}

void PatternSystem::prepareTunnelForThemeChanging() {
    // The lane type is settled before the entrance is chosen and then kept, so that the entrance,
    // the corridors and the exit are drawn for the same one.
    selectNextTunnelLaneType();
    makeTunnel = makeTunnelEntrance = true;
    tunnelTime = RaceTime();
}

void PatternSystem::selectNextTunnelLaneType() {
    constexpr auto kLanes = TunnelType::LaneTypes();
    // Corridors are asked for because they are what tryGetRandomTunnelPatternOfType falls back on
    // when the lane type has no entrance or exit at this difficulty.
    nextTunnelLaneType = kLanes[DrawIndex(kLanes.size(), kTunnelLaneDraws, [&](int index) {
        return existsTunnelAtCurrentDifficultyOfType(TunnelType::CorridorWith(kLanes[index]));
    })];
}

// Unlike the item patterns, the buildings have no fallback index: after 100 refusals the last draw
// stands.
int PatternSystem::getBuildingPatternIndex(bool isInitialFloor) const {
    return DrawIndex(patternBuilding.size(), kBuildingPatternDraws,
                     [&](int pattern) { return isAllowedBuildingPattern(pattern, isInitialFloor); });
}

bool PatternSystem::isAllowedBuildingPattern(int buildingPatternIndex, bool isInitialFloor) const {
    return buildingIsAllowedForCurrentTheme(buildingPatternIndex) &&
           (!isBuildingPatternWithCross(buildingPatternIndex) || buildingPatternWithCrossAllowed(isInitialFloor));
}

// BuildingPatternTables::FromData puts the patterns without a theme last, past the end of
// buildingPatternTheme. With 12 entries there and 15 patterns, indexes 12 to 14 fit every theme.
bool PatternSystem::buildingIsAllowedForCurrentTheme(int buildingPatternIndex) const {
    return buildingPatternIndex >= std::ssize(buildingPatternTheme) ||
           buildingPatternTheme[buildingPatternIndex] == theme;
}

bool PatternSystem::isBuildingPatternWithCross(int buildingPatternIndex) const {
    return Contains(patternCrossIndex, buildingPatternIndex);
}

bool PatternSystem::buildingPatternWithCrossAllowed(bool isInitialFloor) const {
    return !isInitialFloor && !InTutorial() && itemPatternSystemAllowsBuildingWithCross() &&
           IsLonger(RaceTime(), crossMinStart) && minTimeBetweenCrossesReached();
}

bool PatternSystem::minTimeBetweenCrossesReached() const {
    return RaceTime() - crossTime >= static_cast<float>(crossMin);
}

int PatternSystem::EmptyPatternsAfterRestart() {
    return current_run::HasUsedSaveMe() ? nEmptyPatternsSaveMe : nEmptyPatterns;
}

// Returns -1 for a floor that gets no items. nItemPatterns counts the requests since the restart:
// with one empty pattern, the first call makes it 1 and returns -1, and the second call goes on.
int PatternSystem::getItemPattern(bool isInitialFloor) {
    ++nItemPatterns;
    const BossManager* bosses = BossManager::Instance();
    // Boss patterns come before the empty start and the test for a cross, and they leave the
    // difficulty and previousRamp as they were.
    if (!shouldInstantiateItems && bosses && bosses->BossIsOnScene()) return getBossPatternIndex();
    // randomBuilding must already be the choice for this floor, since a floor with a cross stays
    // free of items.
    if (nItemPatterns <= EmptyPatternsAfterRestart() || isBuildingPatternWithCross(randomBuilding)) return -1;

    CheckDifficulty();
    int pattern = -1;
    // The order of the branches matters. The tutorial's script goes first, a sequence that has
    // begun is finished before a tunnel piece is laid, and a tunnel piece waits while the last
    // pattern was a ramp.
    if (InTutorial() && tutorialPatternStep < std::ssize(tutorialPattern)) {
        pattern = getTutorialPatternIndex();
    } else if (DoingMultipleItemPattern()) {
        pattern = getNextStepIndexFromMultiplePattern();
    } else if (!makeTunnel || previousRamp) {
        pattern = selectAnyItemPattern(isInitialFloor);
    } else {
        pattern = getTunnelPatternIndex(isInitialFloor);
    }
    // The early returns above skip this line, so a ramp is still remembered across an empty floor.
    previousRamp = Contains(patternRampIndex, pattern);
    return pattern;
}

int PatternSystem::getBossPatternIndex() const {
    BossBehaviour* boss = BossManager::Instance()->SelectedBoss();
    // The exact class is compared, so a boss of a derived class gets the empty pattern as well.
    if (!boss || typeid(*boss) != typeid(HelicopterBomberBossBehaviour)) return emptyPatternIndex;

    const int level = static_cast<HelicopterBomberBossBehaviour*>(boss)->EvaluateDifficulty();
    // A weighted draw among the entries of this level: their probabilities are added up until the
    // sum reaches the draw. With 30 and 70, a draw of 20 takes the first entry and a draw of 45
    // the second.
    const auto draw = static_cast<float>(RandomInt(0, 100));
    float sum = 0;
    for (const PatternDifficulty& entry : bossPatterns) {
        if (entry.difficulty != level) continue;
        sum += entry.probability;
        if (sum >= draw) return entry.pattern;
    }
    // Reached when the level's probabilities add up to less than the draw, or when no entry has
    // the level. ReadBoss refuses an empty list, so there is a last entry to take.
    return bossPatterns.back().pattern;
}

// Goes up by at most one level per call, however much time has passed. The highest level equals
// the length of difficultyTimeMin, where there are no more limits to read.
void PatternSystem::CheckDifficulty() {
    if (difficulty >= std::ssize(difficultyTimeMin)) return;
    // Once difficultyIniDuration is reached, level 0 ends at the next call, without depending on
    // the roll in IsTimeUp.
    const bool easyPeriodIsOver = difficulty == 0 && RaceTime() >= static_cast<float>(difficultyIniDuration);
    if (IsTimeUp(RaceTime(), difficultyTimeMin[difficulty], difficultyTimeMax[difficulty]) || easyPeriodIsOver) {
        ++difficulty;
    }
}

// What follows a repeated pattern replaces the repeats that are already on the street, and so do entries 6 and 7.
int PatternSystem::getTutorialPatternIndex() {
    const bool repeats = tutorialRepeatPatternInd < std::ssize(tutorialRepeatPattern) &&
                         tutorialRepeatPattern[tutorialRepeatPatternInd].patternInd == tutorialPatternStep;
    // Take a repeat of pattern 3 through step 5. While tutorialStep is at most 5, entry 3 is
    // returned and nothing moves on. At step 6 both counters go up, entry 4 is returned and
    // tutorialPatternStep is left at 5.
    if (repeats) {
        if (GameController::Instance()->tutorialStep <= tutorialRepeatPattern[tutorialRepeatPatternInd].stepInd) {
            return tutorialPattern[tutorialPatternStep].itemPattern;
        }
        ++tutorialRepeatPatternInd;
        ++tutorialPatternStep;
    }
    if (repeats || tutorialPatternStep == 6 || tutorialPatternStep == 7) showItemPatternFaster = true;
    return tutorialPattern[tutorialPatternStep++].itemPattern;
}

// In a sequence of three, step 0 was laid by the draw that started it. The calls here give steps 1
// and 2, and the call that gives step 2 also resets the sequence, after its pattern has been read.
int PatternSystem::getNextStepIndexFromMultiplePattern() {
    const std::vector<int>& steps = multiplePatterns[mpInd].patterns;
    const int pattern = ++pInd < std::ssize(steps) ? steps[pInd] : -1;
    if (pInd + 1 >= std::ssize(steps)) ResetMultiplePattern();
    return pattern;
}

// A drawn pattern with a tunnel piece is only a signal to start a tunnel and is not laid itself.
// An entrance for nextTunnelLaneType takes its place or, when no tunnel may start now, the result
// of a draw without tunnels.
int PatternSystem::selectAnyItemPattern(bool isInitialFloor) {
    const int pattern = getRandomItemPattern(isInitialFloor);
    if (!patternIndexContainsTunnel(pattern)) return followMultiplePatternOf(pattern);
    if (!tunnelPatternIsAllowed()) return followMultiplePatternOf(getRandomPatternNoTunnel(isInitialFloor));

    // A random tunnel. This floor keeps the buildings that were chosen for it.
    makeTunnel = true;
    tunnelTime = RaceTime();
    // It starts and ends in this theme. Without this, one that comes before a run's first theme change would be
    // painted, and left by a save-me, in the theme of an earlier run.
    lastTheme = theme;
    // makeTunnelEntrance isn't needed on this path, because the entrance is chosen right here.
    return followMultiplePatternOf(
        tryGetRandomTunnelPatternOfType(BuildingType::Entrance, nextTunnelLaneType, isInitialFloor));
}

int PatternSystem::getRandomItemPattern(bool isInitialFloor) const {
    return DrawItemPattern(patternItem.size(), [&](int pattern) { return isAllowedPattern(pattern, isInitialFloor); });
}

int PatternSystem::getRandomPatternNoTunnel(bool isInitialFloor) const {
    return DrawItemPattern(patternItem.size(), [&](int pattern) {
        return isAllowedPattern(pattern, isInitialFloor) && !patternIndexContainsTunnel(pattern);
    });
}

bool PatternSystem::isAllowedPattern(int patternIndex, bool isInitialFloor) const {
    return patternHasAppropiateDifficulty(patternIndex) && !IsTutorialItemPattern(patternIndex) &&
           !IsInvalidMultiplePattern(patternIndex, isInitialFloor) &&
           !(isInitialFloor && patternIndexContainsTunnel(patternIndex));
}

bool PatternSystem::IsTutorialItemPattern(int patt) const {
    return std::ranges::find(tutorialPattern, patt, &TutorialPattern::itemPattern) != tutorialPattern.end();
}

// A later step continues the floor before it and is refused on its own. The first step may start a
// sequence, except on the floors that are laid at a restart.
bool PatternSystem::IsInvalidMultiplePattern(int patt, bool isInitialFloor) const {
    const int step = getMultipleItemPattern(patt).patternInd;
    return step > 0 || (step == 0 && isInitialFloor);
}

// Patterns past the end of the level table have no level and stay out of the draw. Level 0 takes a
// break: with limits of 30 and 90 seconds it fits at 20, not at 60, and again from 90 on. A higher
// level fits as soon as difficulty has reached it.
bool PatternSystem::patternHasAppropiateDifficulty(int patternIndex) const {
    if (patternIndex >= std::ssize(itemPatternDifficulty)) return false;
    const int level = itemPatternDifficulty[patternIndex];
    if (level != 0) return difficulty >= level;
    return !IsLonger(RaceTime(), difficultyIniDuration) || RaceTime() >= static_cast<float>(difficultyIniReappear);
}

PatternSystem::MultiplePatternResponse PatternSystem::getMultipleItemPattern(int patt) const {
    MultiplePatternResponse place;
    for (int sequence = 0; sequence < std::ssize(multiplePatterns); ++sequence) {
        const std::vector<int>& steps = multiplePatterns[sequence].patterns;
        for (int step = 0; step < std::ssize(steps); ++step) {
            // The search goes on after a match, so a pattern that is in two sequences counts for
            // the later one.
            if (steps[step] == patt) place = {sequence, step};
        }
    }
    return place;
}

// A pattern outside the sequences gets the default place, which also overwrites the place of an
// earlier sequence. The pattern is handed back unchanged so that callers can return it directly.
int PatternSystem::followMultiplePatternOf(int patt) {
    const MultiplePatternResponse place = getMultipleItemPattern(patt);
    mpInd = place.multiplePatternsInd;
    pInd = place.patternInd;
    return patt;
}

// With tunnelWithTheme set, tunnels come with the theme changes, so a random one is refused.
bool PatternSystem::tunnelPatternIsAllowed() const {
    return IsLonger(RaceTime() - noTunnelTime, noTunnelTimeMin) && !previousRamp && !InTutorial() && !tunnelWithTheme &&
           !IsBossDue() && existsTunnelAtCurrentDifficultyOfType(TunnelType::CorridorWith(nextTunnelLaneType));
}

int PatternSystem::getTunnelPatternIndex(bool isInitialFloor) {
    BuildingType piece = BuildingType::Corridor;
    if (makeTunnelEntrance) {
        piece = BuildingType::Entrance;
        // Cleared at once, so that the next piece is a corridor or an exit.
        makeTunnelEntrance = false;
    } else if (IsTimeUp(RaceTime() - tunnelTime, tunnelTimeMin, tunnelTimeMax) && !isInitialFloor) {
        piece = BuildingType::Exit;
        // Already false while the exit floor is being laid, so selectFloorMaterial has to
        // recognise that floor by its pattern.
        makeTunnel = false;
        if (tunnelWithTheme) {
            // Makes the theme as old as it may get, so that a change is due as soon as the clock
            // moves on. At 200 seconds with a maximum of 60, the start becomes 140.
            themeTime = RaceTime() - static_cast<float>(themeMaxTime);
        } else {
            noTunnelTime = RaceTime();
        }
    }
    return followMultiplePatternOf(tryGetRandomTunnelPatternOfType(piece, nextTunnelLaneType, isInitialFloor));
}

int PatternSystem::tryGetRandomTunnelPatternOfType(BuildingType building, LaneType lane, bool isInitialFloor) const {
    const TunnelType wanted = TunnelType::GetTunnel(building, lane);
    const TunnelType type = existsTunnelAtCurrentDifficultyOfType(wanted) ? wanted : TunnelType::CorridorWith(lane);
    return getRandomPatternIndexWithTunnelOfType(type, isInitialFloor);
}

// The list must hold a pattern, because an entry is returned even when all 20 draws are refused.
// That happens on an initial floor, where isAllowedPattern refuses tunnels and the last draw
// stands.
int PatternSystem::getRandomPatternIndexWithTunnelOfType(TunnelType type, bool isInitialFloor) const {
    const std::vector<int>& patterns = tunnelPatternIndexesByTunnelType[type.Index()];
    return patterns[DrawIndex(patterns.size(), kTunnelPatternDraws,
                              [&](int index) { return isAllowedPattern(patterns[index], isInitialFloor); })];
}

bool PatternSystem::existsTunnelAtCurrentDifficultyOfType(TunnelType type) const {
    const bool easyOnesCount =
        RaceTime() < static_cast<float>(difficultyIniDuration) || IsLonger(RaceTime(), difficultyIniReappear);
    return std::ranges::any_of(tunnelPatternIndexesByTunnelType[type.Index()], [&](int pattern) {
        // Read without a test of the range, so a tunnel pattern needs a level.
        const int level = itemPatternDifficulty[pattern];
        return level == 0 ? easyOnesCount : level <= difficulty;
    });
}

bool PatternSystem::patternIndexContainsTunnel(int patternIndex) const {
    return std::ranges::any_of(tunnelPatternIndexesByTunnelType,
                               [&](const std::vector<int>& patterns) { return Contains(patterns, patternIndex); });
}

// Tries the piece with each lane type, so the caller needn't know which one the tunnel was chosen
// for.
bool PatternSystem::patternIndexContainsTunnelOfType(int patternIndex, BuildingType building) const {
    return std::ranges::any_of(TunnelType::LaneTypes(), [&](LaneType lane) {
        return Contains(tunnelPatternIndexesByTunnelType[TunnelType::GetTunnel(building, lane).Index()], patternIndex);
    });
}

}  // namespace game
