/*
 * Hands the run controller's members to a Fields object, through FIELD for tuning values and scene
 * objects and through STATE for values that change as a run goes on. The main Describe calls the
 * two partial lists first, then adds the scene objects and a check on the lists that the run code
 * uses as index tables. CrossStop and TutorialStep describe themselves, as they are the elements
 * of two of those lists.
 */
#include "engine/animation/clip_animation.h"
#include "engine/scene/fields.h"
#include "game/run/camera_follow.h"
#include "game/run/game_controller.h"

namespace game {

void GameController::CrossStop::Describe(Fields& fields) {
    FIELD(stop);
}

void GameController::TutorialStep::Describe(Fields& fields) {
    FIELD(id_NeverChange);
    FIELD(gui);
    FIELD(text);
}

void GameController::Describe(Fields& fields) {
    DescribeTuning(fields);
    DescribeState(fields);
    FIELD(cameraFol);
    FIELD(cloudParticles);
    FIELD(billParticles);
    FIELD(roadParticles);
    FIELD(newspaperParticles);
    FIELD(dustParticles);
    FIELD(rainParticles);
    FIELD(snowParticles);
    FIELD(lightningParticles);
    FIELD(tutorialSteps);
    FIELD(tutorialColliders);
    FIELD(tutorialGUIoffset);
    FIELD(itemBwClip);
    FIELD(itemFwClip);
    // The lambda reads the members through `this` when it is called, so it sees the values they
    // hold at that moment, and the controller must still exist then.
    fields.AddCheck([this](const Data& where) {
        if (crossStops.empty()) where.Fail("crossStops needs at least one entry");
        for (const CrossStop& each : crossStops) {
            // A stop is an index into crossBorders, which InitCrossBorders fills. The test follows
            // the array's size but the message has its range written out, so a change in the
            // number of borders has to touch both.
            for (int border : each.stop) {
                if (border < 0 || border >= std::ssize(crossBorders)) where.Fail("crossStops names borders 0 to 3");
            }
        }
        // UpdateEnemyCount takes the number of windows from the Min list and reads both lists at
        // the same index. With three Min entries, two Max entries fail because index 2 would lie
        // past the end, while a fourth Max entry passes and is not read.
        if (moreEnemiesTimeMin.empty() || moreEnemiesTimeMax.size() < moreEnemiesTimeMin.size()) {
            where.Fail("moreEnemiesTimeMin needs an entry, and moreEnemiesTimeMax at least as many");
        }
    });
}

void GameController::DescribeTuning(Fields& fields) {
    // UpdateSpeed reads these three together: with 100, 1 and 30, each 100 units driven add 1 to
    // the speed until it reaches 30.
    FIELD(speedAddEveryDistance);
    FIELD(speedAdd);
    FIELD(speedMax);
    FIELD(speedLessSideHit);
    FIELD(minfullMultiplyValue);
    FIELD(saveMeTime);
    FIELD(resumeTime);
    FIELD(consumibleItemsMax);
    FIELD(posStartSaveMe);
    FIELD(scoreMax);
    FIELD(scoreAddObs);
    FIELD(scoreAddEnemy);
    FIELD(scoreAddEnemyXL);
    FIELD(scoreAddItem);
    FIELD(scoreAddRamp);
    FIELD(scoreAddRampBus);
    FIELD(scoreAddFall);
    FIELD(coinsAddEnemy);
    FIELD(coinsAddEnemyXL);
    FIELD(enemyFollowDistanceDefault);
    FIELD(enemyFollowDistanceSmall);
    FIELD(newEnemyOdds);
    FIELD(enemyXLtimeMin);
    FIELD(enemyXLtimeMax);
    FIELD(enemyXLodds);
    FIELD(moreEnemiesTimeMin);
    FIELD(moreEnemiesTimeMax);
    FIELD(waveEnemiesDurationMin);
    FIELD(waveEnemiesDurationMax);
    FIELD(enemyStayDuration);
    FIELD(enemyStayTime);
    FIELD(nearCrossStop);
    FIELD(nearCrossDistBefore);
    FIELD(nearCrossDistAfter);
    FIELD(crossStops);
    FIELD(missionSymbolMinTime);
    FIELD(magicBoxMinTime);
    FIELD(magicBoxOdds);
    FIELD(collectMinTime);
    FIELD(collectOdds);
    FIELD(billMinTime);
    FIELD(billOdds);
    FIELD(verticalObstacleMinTime);
    FIELD(verticalObstacleIniTime);
    FIELD(verticalObstacleMoreTime);
    FIELD(verticalCoinsMinTime);
    FIELD(verticalCoinsIniTime);
}

void GameController::DescribeState(Fields& fields) {
    STATE(gameplay);
    STATE(raceTime);
    STATE(countAddSpeed);
    STATE(saveMeUsed);
    STATE(firstPlay);
    STATE(pauseSaveMe);
    STATE(numEnemies);
    STATE(enemyWaves);
    STATE(tutorial);
    STATE(tutorialStep);
    STATE(magicBoxCount);
    STATE(coinMultiplyValue);
    STATE(billMultiplyValue);
    STATE(raceMultiplyValue);
    STATE(raceShieldHits);
    STATE(raceTapTurbo);
    STATE(missionSymbolTime);
    STATE(magicBoxTime);
    STATE(collectTime);
    STATE(billTime);
    STATE(verticalObstacleTime);
    STATE(verticalCoinsTime);
}

}  // namespace game
