#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

// Two texts one second apart: the second replaces the first at once, and the first one's sequence still
// clears the line when its own 2 seconds are up, a second before the second one's would.
class MessageLineTest : public InventoryRig {};

TEST_F(MessageLineTest, ANewerTextReplacesTheShownOneAndTheOlderStillHidesTheLineAtItsOwnTime) {
    auto& messages = *player->getComponent<Noct_UITextManager>();
    ASSERT_EQ(messages.mainText.get(), messageText) << "the line is the text of \"itemInteraction\"";

    messages.ShowTextInfo("ITEM PICKED");
    EXPECT_EQ(messageLine(), "ITEM PICKED");
    game.frames(60);
    player->sendMessage("ShowTextInfo", std::string("INVENTORY IS FULL"));
    EXPECT_EQ(messageLine(), "INVENTORY IS FULL") << "also reached by name, as the raycaster and holster do";
    game.frames(55);
    EXPECT_EQ(messageLine(), "INVENTORY IS FULL");
    game.frames(10);
    EXPECT_EQ(messageLine(), "") << "cleared by the first text's sequence";
    messages.ShowTextInfo("IT'S JAMMED");
    game.frames(50);
    EXPECT_EQ(messageLine(), "IT'S JAMMED");
    game.frames(10);
    EXPECT_EQ(messageLine(), "") << "the second text's sequence clears the third one at its own time";
}

TEST_F(MessageLineTest, PanelRefusalsOverlapTheSameWay) {
    openInventory();
    tap(panelPart("btnEquip"));
    EXPECT_EQ(errorText(), "YOU MUST SELECT AN ITEM");
    game.frames(60);
    select(general(0));
    tap(panelPart("btnUse"));
    EXPECT_EQ(errorText(), "EMPTY SLOT");
    EXPECT_EQ(errorAlpha(), 1);
    game.frames(54);
    EXPECT_EQ(errorAlpha(), 1);
    game.frames(10);
    EXPECT_EQ(errorAlpha(), 0) << "hidden by the first refusal's sequence";
    EXPECT_EQ(errorText(), "EMPTY SLOT") << "the newer text stays, hidden";
}

}  // namespace
}  // namespace skraal::test
