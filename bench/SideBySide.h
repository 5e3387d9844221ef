#pragma once
// Two sides of a comparison timed in the same run, alternately, so a busy machine slows both alike:
// the game's side and the plain library doing the same work. Each benchmark reports "ratio" (the game's
// time over the library's) and "goal" (the most that ratio may be, where one is set) as counters;
// bench/ratio_table.py reads them from every program's output.
#include <benchmark/benchmark.h>

#include <ctime>

namespace skraal::bench {

class SideBySide {
  public:
    static constexpr double kNoGoal = 0;
    explicit SideBySide(double goal) : goal_(goal) {}

    // One lap of each side; which goes first alternates from lap to lap.
    template <class Game, class Library>
    void lap(benchmark::State& state, Game&& game, Library&& library) {
        double gameSeconds = 0, librarySeconds = 0;
        if (laps_++ % 2 == 0) {
            librarySeconds = timed(library);
            gameSeconds = timed(game);
        } else {
            gameSeconds = timed(game);
            librarySeconds = timed(library);
        }
        game_ += gameSeconds;
        library_ += librarySeconds;
        state.SetIterationTime(gameSeconds);
    }

    void report(benchmark::State& state) const {
        state.counters["ratio"] = library_ > 0 ? game_ / library_ : 0;
        if (goal_ != kNoGoal) state.counters["goal"] = goal_;
        state.counters["library_ms"] = laps_ > 0 ? 1000 * library_ / laps_ : 0;
    }

  private:
    // Processor time: other work on a busy machine counts against neither side.
    template <class Side>
    static double timed(Side&& side) {
        const std::clock_t start = std::clock();
        side();
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }

    double goal_;
    long laps_ = 0;
    double game_ = 0;
    double library_ = 0;
};

}  // namespace skraal::bench
