#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/EventRelay.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/level/LevelPlayScene.h"

namespace skraal::test {
namespace {

using GameState = EventRelay::GameState;

// The game's two level-event listeners: the play controller (enabled when the scene loads) and the
// player's health (subscribed when it first activates, a frame later).
class GameEventListenersTest : public LevelPlayScene {
  protected:
    // What a listener sees of the two when its own turn in the delivery comes.
    struct Seen {
        bool gameOverShown;
        float health;
        bool operator==(const Seen&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
            return out << (s.gameOverShown ? "game over shown" : "game over hidden") << ", health "
                       << s.health;
        }
    };
    class Witness : public platform::Behaviour {
      public:
        std::function<Seen()> look;
        std::vector<Seen> seen;
        void hear(GameState, platform::Behaviour&) { seen.push_back(look()); }
    };

    // Subscribes a witness now, so it hears events after everyone who subscribed before it.
    Witness& witness(const std::string& name) {
        auto& w = game.world().createObject(name).addComponent<Witness>();
        w.look = [this] { return Seen{active("/Canvas/pnlGameOver"), health().Health}; };
        EventRelay::subscribe(w, &Witness::hear);
        return w;
    }
    Noct_PlayerHealth& health() { return *object("/Player").getComponent<Noct_PlayerHealth>(); }
    void unsubscribe(Witness& w) { EventRelay::unsubscribe(w, &Witness::hear); }
};

TEST_F(GameEventListenersTest, TheControllerEnabledFirstHearsFirstAndOnlyItsOwnEventsMoveEither) {
    const struct {
        GameState state;
        Seen betweenThem, afterBoth;
    } cases[] = {
        {GameState::SavePlayer, {false, 40}, {false, 100}},
        {GameState::LevelFailedWithChallan, {true, 40}, {true, 40}},
    };
    for (const auto& c : cases) {
        const char* name = platform::enumName(c.state).data();
        game.context().scenes().loadNow("LevelPlay");
        object("/Player").addComponent<Noct_PlayerHealth>();
        Witness& between = witness("Between");
        game.frames(1);  // the health subscribes as it first activates
        Witness& after = witness("After");
        health().Health = 40;
        object("/Canvas/pnlGameOver").setActive(true);

        raise(c.state);
        EXPECT_EQ(between.seen, (std::vector<Seen>{c.betweenThem})) << name;
        EXPECT_EQ(after.seen, (std::vector<Seen>{c.afterBoth})) << name;
        unsubscribe(between);
        unsubscribe(after);
    }
}

// In the menu the controller of the last level is gone with its scene.
TEST_F(GameEventListenersTest, LevelCompleteWithoutAPlayControllerChangesNothing) {
    start();
    game.context().scenes().loadNow("MainMenu");
    game.frames(1);
    auto& menuButton = game.world().createObject("MenuButton").addComponent<Witness>();
    EventRelay::eventRelay(GameState::LevelComplete, menuButton);
    EXPECT_FALSE(store.hasKey("levelComplete"));
    EXPECT_FALSE(store.hasKey("currenLevel"));
    EXPECT_FALSE(store.hasKey("PICKABLE"));
    EXPECT_FALSE(game.log().contains("Next part"));
}

}  // namespace
}  // namespace skraal::test
