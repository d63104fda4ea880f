#include "core/FrameSums.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <vector>

// values[i]: i frames of dt added one by one to 0. They rise strictly; `still` once one frame more
// adds nothing, so that every later sum is the last one. A timer is looked up again where its last
// jump left it, or a frame after it, so the places of the sums lately looked up or jumped to, and of
// the sums after them, are kept by their bits.
struct FrameSums::Table {
    static constexpr int RECENT_BITS = 8;
    float dt;
    std::vector<float> values{0.0f};
    bool still = false;
    std::array<std::pair<uint32_t, size_t>, size_t{1} << RECENT_BITS> recent{};  // bits, place + 1
    // The first sum at or past each mark lately asked about (a timer's interval), by the mark's bits.
    std::array<std::pair<uint32_t, size_t>, size_t{1} << RECENT_BITS> reaching{};

    static size_t Slot(uint32_t bits) { return (bits * 2654435761u) >> (32 - RECENT_BITS); }
    std::pair<uint32_t, size_t>& RecentOf(uint32_t bits) { return recent[Slot(bits)]; }
};

namespace {
// The game's timers start over at 0 and count a few minutes at most, so the sums of one frame
// length from 0 are worked out once, as far as a timer is seen to go; a timer that stands on them
// is jumped over many frames by looking its place up.
constexpr size_t MOST_SUMS = size_t{1} << 17;  // over half an hour of frames at 60 a second
// Longest stretch counted frame by frame; a longer one is answered in parts.
constexpr uint64_t MOST_COUNTED = uint64_t{1} << 16;
// Whole numbers a double holds exactly.
constexpr double EXACT_WHOLE = 0x1p53;

using Sums = FrameSums::Table;

bool Steps(float dt) {
    return dt > 0 && std::isfinite(dt);
}

// A game plays one or two frame lengths; a deque keeps the sums where they are as others join.
std::deque<Sums> known;
Sums* last = nullptr;  // the sums asked for last

Sums& SumsOf(float dt) {
    auto bits = std::bit_cast<uint32_t>(dt);
    if (last && std::bit_cast<uint32_t>(last->dt) == bits) {
        return *last;
    }
    auto found = std::find_if(known.begin(), known.end(),
                              [bits](const Sums& sums) { return std::bit_cast<uint32_t>(sums.dt) == bits; });
    last = found != known.end() ? &*found : &known.emplace_back(Sums{dt});
    return *last;
}

bool GrowOne(Sums& sums) {
    if (sums.still || sums.values.size() >= MOST_SUMS) {
        return false;
    }
    float next = sums.values.back() + sums.dt;
    if (next == sums.values.back()) {
        sums.still = true;
        return false;
    }
    sums.values.push_back(next);
    return true;
}

void GrowTo(Sums& sums, float value) {
    while (sums.values.back() < value && GrowOne(sums)) {
    }
}

void GrowToCount(Sums& sums, uint64_t count) {
    while (sums.values.size() <= count && GrowOne(sums)) {
    }
}

void Remember(Sums& sums, size_t place) {
    for (size_t at = place; at < std::min(place + 2, sums.values.size()); ++at) {
        auto bits = std::bit_cast<uint32_t>(sums.values[at]);
        sums.RecentOf(bits) = {bits, at + 1};
    }
}

// Sums stay within a fraction of a percent of frames times dt, so the search starts near there.
std::vector<float>::const_iterator Search(const Sums& sums, float timer) {
    const std::vector<float>& values = sums.values;
    auto guess = static_cast<size_t>(std::min(timer / sums.dt, static_cast<float>(values.size() - 1)));
    size_t slack = guess / 128 + 4;
    size_t low = guess > slack ? guess - slack : 0;
    size_t high = std::min(values.size(), guess + slack);
    if (values[low] <= timer && timer <= values[high - 1]) {
        return std::lower_bound(values.begin() + static_cast<std::ptrdiff_t>(low),
                                values.begin() + static_cast<std::ptrdiff_t>(high), timer);
    }
    return std::lower_bound(values.begin(), values.end(), timer);
}

// A place answered as a plain number, OFF_THE_SUMS for none: a place is looked up several times a
// frame, and a std::optional<size_t> answer costs a stall each time it is read back.
constexpr size_t OFF_THE_SUMS = SIZE_MAX;

// Where the timer stands on the sums, when it is one of them.
size_t PlaceOf(Sums& sums, float timer) {
    auto bits = std::bit_cast<uint32_t>(timer);
    if (const auto& [known, place] = sums.RecentOf(bits); place > 0 && known == bits) {
        return place - 1;
    }
    if (!(timer >= 0)) {
        return OFF_THE_SUMS;  // below every sum, or not a number
    }
    GrowTo(sums, timer);
    auto at = Search(sums, timer);
    if (at == sums.values.end() || *at != timer) {
        return OFF_THE_SUMS;
    }
    auto place = static_cast<size_t>(at - sums.values.begin());
    Remember(sums, place);
    return place;
}

// The place of the first sum at or past the mark; past the last sum when none is.
size_t Reaching(Sums& sums, float mark) {
    auto bits = std::bit_cast<uint32_t>(mark);
    auto& [known, place] = sums.reaching[Sums::Slot(bits)];
    if (place > 0 && known == bits) {
        return place - 1;
    }
    GrowTo(sums, mark);
    auto reached = static_cast<size_t>(std::lower_bound(sums.values.begin(), sums.values.end(), mark) -
                                       sums.values.begin());
    // Past the last sum it may yet be reached once the sums grow further.
    if (reached < sums.values.size()) {
        known = bits;
        place = reached + 1;
    }
    return reached;
}

// The sums of dt, those of the place when it stands on them.
Sums& SumsFor(float dt, const FrameSums::Place& place) {
    if (place.table && place.dtBits == std::bit_cast<uint32_t>(dt)) {
        return *place.table;
    }
    return SumsOf(dt);
}

// The place of a timer that is the sum of `frames` frames, with the sum of one more when it is known.
void Keep(FrameSums::Place& place, Sums& sums, size_t frames) {
    if (place.table != &sums) {
        place = {};
        place.table = &sums;
        place.dtBits = std::bit_cast<uint32_t>(sums.dt);
    }
    place.frames = static_cast<uint32_t>(frames);
    place.timerBits = std::bit_cast<uint32_t>(sums.values[frames]);
    place.hasNext = frames + 1 < sums.values.size();
    place.nextBits = place.hasNext ? std::bit_cast<uint32_t>(sums.values[frames + 1]) : 0;
}

// Where the timer stands: where its place says, or else where a search finds it.
size_t PlaceFrom(Sums& sums, float timer, FrameSums::Place& place) {
    if (place.table == &sums) {
        if (uint32_t frames = place.FramesTo(timer); frames != FrameSums::Place::UNKNOWN) {
            if (frames != place.frames) {
                Keep(place, sums, frames);
            }
            return frames;
        }
    }
    size_t found = std::bit_cast<uint32_t>(timer) == 0 ? 0 : PlaceOf(sums, timer);
    if (found != OFF_THE_SUMS) {
        Keep(place, sums, found);
    }
    return found;
}

size_t ReachingFrom(Sums& sums, float mark, FrameSums::Place& place) {
    auto bits = std::bit_cast<uint32_t>(mark);
    if (place.table == &sums && place.reached > 0 && place.markBits == bits) {
        return place.reached - 1;
    }
    size_t reached = Reaching(sums, mark);
    if (place.table == &sums && reached < sums.values.size()) {
        place.markBits = bits;
        place.reached = static_cast<uint32_t>(reached + 1);
    }
    return reached;
}

// Frame by frame, for a timer off the sums and for the scene's clock.
template <class T>
uint64_t CountShortOf(T timer, float dt, T mark, uint64_t most) {
    uint64_t limit = std::min(most, MOST_COUNTED);
    for (uint64_t frames = 0; frames < limit; ++frames) {
        T next = timer + dt;
        if (next >= mark) {
            return frames;
        }
        if (next == timer) {
            return most;  // it stands still short of the mark
        }
        timer = next;
    }
    return limit;
}

template <class T>
bool SameBits(T a, T b) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

template <class T>
T AddOneByOne(T timer, float dt, uint64_t frames) {
    for (; frames > 0; --frames) {
        T next = timer + dt;
        if (SameBits(next, timer)) {
            break;  // it stands still from here on
        }
        timer = next;
    }
    return timer;
}
}  // namespace

uint64_t FrameSums::FramesShortOf(float timer, float dt, float mark, uint64_t most) {
    Place place;
    return FramesShortOf(timer, dt, mark, most, place);
}

uint64_t FrameSums::FramesShortOfSearched(float timer, float dt, float mark, uint64_t most, Place& place) {
    if (most == 0) {
        return 0;
    }
    if (std::isnan(timer) || std::isnan(mark)) {
        return most;  // never at or past the mark
    }
    if (Steps(dt)) {
        Sums& sums = SumsFor(dt, place);
        if (size_t at = PlaceFrom(sums, timer, place); at != OFF_THE_SUMS) {
            size_t reached = ReachingFrom(sums, mark, place);
            if (reached == sums.values.size() && sums.still) {
                return most;
            }
            return reached > at ? std::min(most, static_cast<uint64_t>(reached - at - 1)) : 0;
        }
    }
    return CountShortOf(timer, dt, mark, most);
}

uint64_t FrameSums::FramesShortOf(double timer, float dt, double mark, uint64_t most) {
    if (most == 0) {
        return 0;
    }
    if (std::isnan(timer) || std::isnan(mark)) {
        return most;
    }
    return CountShortOf(timer, dt, mark, most);
}

namespace {
// A timer without a place of its own is found again by its bits: where it lands is remembered.
float AfterFrom(float timer, float dt, uint64_t frames, FrameSums::Place& place, bool remember) {
    if (frames == 0) {
        return timer;
    }
    if (Steps(dt)) {
        Sums& sums = SumsFor(dt, place);
        if (size_t at = PlaceFrom(sums, timer, place); at != OFF_THE_SUMS && frames < MOST_SUMS) {
            uint64_t wanted = at + frames;
            GrowToCount(sums, wanted + 1);  // and the sum after it, where the next frame step leaves it
            if (wanted < sums.values.size()) {
                if (remember) {
                    Remember(sums, wanted);
                }
                Keep(place, sums, wanted);
                return sums.values[wanted];
            }
            timer = sums.values.back();
            frames = wanted - (sums.values.size() - 1);
        }
    }
    return AddOneByOne(timer, dt, frames);
}
}  // namespace

float FrameSums::After(float timer, float dt, uint64_t frames) {
    Place place;
    return AfterFrom(timer, dt, frames, place, true);
}

// A timer standing where its place says goes straight to its sum: the jumps over quiet frames ask
// this of every timer, and the way through AfterFrom costs a simulated day some 4 % more.
float FrameSums::After(float timer, float dt, uint64_t frames, Place& place) {
    if (place.table && place.dtBits == std::bit_cast<uint32_t>(dt) && frames < MOST_SUMS) {
        if (uint32_t at = place.FramesTo(timer); at != Place::UNKNOWN) {
            Sums& sums = *place.table;
            uint64_t wanted = at + frames;
            GrowToCount(sums, wanted + 1);
            if (wanted < sums.values.size()) {
                Keep(place, sums, wanted);
                return sums.values[wanted];
            }
        }
    }
    return AfterFrom(timer, dt, frames, place, false);
}

namespace {
// A float frame length is an odd whole number of some power of two, its grain. While the clock is a
// whole number of grains below 2^53 of them, adding a frame is exact: a stretch of frames is a
// multiplication. Answers how many frames it took the clock on, none when it is not on the grains.
uint64_t ExactStretch(double& timer, float dt, uint64_t frames) {
    int exponent = 0;
    std::frexp(dt, &exponent);
    double grain = std::ldexp(1.0, exponent - 24);
    auto step = static_cast<uint64_t>(static_cast<double>(dt) / grain);
    double grains = timer / grain;
    if (!(grains < EXACT_WHOLE && grains == std::floor(grains))) {
        return 0;
    }
    auto start = static_cast<uint64_t>(grains);
    uint64_t taken = std::min(frames, (static_cast<uint64_t>(EXACT_WHOLE) - start) / step);
    timer = static_cast<double>(start + taken * step) * grain;
    return taken;
}

// Past that, a frame adds dt rounded to the clock's last place, which is the same for every double
// between two powers of two: within them each frame adds the same amount once a tie between two
// neighbours has been settled to the even one, which the first frame there does. So the clock takes
// two frames one by one, then as many as keep their sums below the next power of two at once.
// Answers how many frames it took the clock on.
uint64_t RoundedStretch(double& timer, float dt, uint64_t frames) {
    double before = timer;
    timer += dt;
    if (frames == 1 || SameBits(timer, before)) {
        return SameBits(timer, before) ? frames : 1;  // a clock that stands still stands for good
    }
    int power = 0, second = 0;
    std::frexp(timer, &power);
    timer += dt;
    std::frexp(timer, &second);
    if (frames == 2 || second != power) {
        return 2;
    }
    // In units of the last place: the clock at m, each frame adding q (as the next one does), a
    // frame's dt being s.
    double unit = std::ldexp(1.0, power - 53);
    auto m = static_cast<uint64_t>(timer / unit);
    auto q = static_cast<uint64_t>((timer + dt - timer) / unit);
    auto s = static_cast<uint64_t>(std::ceil(std::ldexp(static_cast<double>(dt), 53 - power)));
    constexpr auto TOP = static_cast<uint64_t>(EXACT_WHOLE);  // the next power of two, in units
    if (q == 0 || m + s > TOP) {
        return 2;
    }
    // The frame from m + j * q keeps its sum below the next power of two while m + j * q + s <= TOP.
    uint64_t taken = std::min(frames - 2, (TOP - s - m) / q + 1);
    timer = static_cast<double>(m + taken * q) * unit;
    return 2 + taken;
}
}  // namespace

double FrameSums::After(double timer, float dt, uint64_t frames) {
    if (!(Steps(dt) && std::isnormal(dt) && timer >= 0)) {
        return AddOneByOne(timer, dt, frames);
    }
    while (frames > 0) {
        uint64_t taken = ExactStretch(timer, dt, frames);
        frames -= taken > 0 ? taken : RoundedStretch(timer, dt, frames);
    }
    return timer;
}
