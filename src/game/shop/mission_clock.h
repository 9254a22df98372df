#pragma once

// The daily and the collect mission end at 03:00 on the player's own clock, so their deadlines are local time.

#include <algorithm>

#include "game/prelude.h"

namespace game::MissionClock {

inline constexpr Ticks kTurnOfDay = 3 * kTicksPerHour;

// 03:00 on the date that is that many days from today.
inline Ticks DeadlineInDays(int days) {
    return (LocalNow() / kTicksPerDay + days) * kTicksPerDay + kTurnOfDay;
}

// The next time the clock reads 03:00.
inline Ticks NextDeadline() {
    return DeadlineInDays(LocalNow() % kTicksPerDay >= kTurnOfDay ? 1 : 0);
}

inline bool HasPassed(Ticks deadline) {
    return deadline < LocalNow();
}

inline Ticks TimeLeft(Ticks deadline) {
    return std::max<Ticks>(deadline - LocalNow(), 0);
}

// Further off than a mission of that many days can end, even after a change of time zone: it was set by a wrong clock.
inline bool IsOutOfReach(Ticks deadline, int missionDays) {
    return deadline > DeadlineInDays(missionDays + 1);
}

}  // namespace game::MissionClock
