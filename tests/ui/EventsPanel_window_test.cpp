// The events panel as the player meets it: laid out where the HUD puts it, "Close" and "Delete",
// the event's own option from the UI data with its zoom, and the reward choice whose "OK" waits for
// a pick; dragging moves this and later panels. The shipped events that concern a place show it.

#include "HudKit.h"

#include "core/HexGeometry.h"
#include "core/XMLReaders.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "panels/hud/EventsPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three levels of option data: "Born" has a button of its own, "Plain" has none and leans on the
// one its "Events" category holds, and "Quiet" has none at either level. The three rewards are all
// of tier 1, so an event of that tier has exactly three to offer.
const char* kUI = R"(<ui>
  <Events>
    <Button><string>Group</string><state>group</state><image>Button192x36</image></Button>
    <Born><title>Born</title><mainText>A baby.</mainText>
      <Button><string>Show on map</string><state>zoomLocation</state><image>Button192x36</image></Button>
    </Born>
    <Plain><title>Plain</title><mainText>Text.</mainText></Plain>
  </Events>
  <Quiet><Plain><title>Quiet</title><mainText>No option.</mainText></Plain></Quiet>
  <Rewards><Good>
    <WellFed><type>HungerMod</type><tier>1</tier><amount>0.2</amount><duration>24</duration></WellFed>
    <Rested><type>SleepMod</type><tier>1</tier><amount>0.2</amount><duration>24</duration></Rested>
    <Swift><type>MoveMod</type><tier>1</tier><amount>0.1</amount><duration>24</duration></Swift>
  </Good></Rewards>
</ui>)";

// The HUD kit with an event store and a reward store wired in. The base has already set the HUD up
// by the time this constructor runs, so the two managers are added to the same pointers and the
// HUD is given them once more.
struct PanelKit : hud_test::HudKit {
    EventsM events;
    AchieveMg achievements;

    // Over the shipped UI data, or this text in its place.
    explicit PanelKit(const char* uiText = kUI)
    {
        // A null text leaves the sheet as the store loaded it. The swap has to come before
        // LoadRewards, which would otherwise work from the other sheet.
        if (uiText != nullptr)
            testing_support::LoadText(store.m_uiSheet, uiText);
        ptrs.m_eventsM = &events;
        ptrs.m_achieveMg = &achievements;
        events.InitPtrs(ptrs);
        achievements.InitPtrs(ptrs);
        achievements.LoadRewards();
        // The base constructor called this before the two managers were in ptrs; without the
        // second call the HUD would have been handed pointers lacking them.
        ui->InitPtrs(ptrs, &camera, nullptr);
    }
    EventGeneric Post(const std::string& category, const std::string& key)
    {
        EventGeneric event;
        event.m_category = category;
        event.m_key = key;
        event.m_mainText = "Text.";
        return Post(event);
    }
    // Works on its own copy and returns it after AddEvent has had it, so a test can look the event
    // up later by the m_id of what it gets back. The update of zero seconds gives the HUD a frame
    // in which no timer moves.
    EventGeneric Post(EventGeneric event)
    {
        // Overwrites whatever place the event had, so a camera check can expect cell (7, 5) for
        // any event posted here.
        event.m_zoomCell = sf::Vector2i(7, 5);
        events.AddEvent(event);
        ui->Update(0.f);
        return event;
    }
    EventsPanel& Panel() { return *ui->GetEventsPanel(); }
    // Clicks the middle of the button straight on the panel, past the HUD's own routing. It aims
    // by the button's current bounds, so the panel must have been laid out first, and it does no
    // layout afterwards.
    void Press(const Button& button)
    {
        const sf::FloatRect box = button.GetGlobalBounds();
        clicker.MoveTo(sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2));
        Panel().ProcessClick(clicker);
    }
};

} // namespace

TEST(EventsPanel, ItOpensAtItsPlaceAndADragMovesItAndTheNextOne)
{
    PanelKit kit;
    kit.Hud().CreateEventsPanel(kit.Post("Events", "Plain"));
    EventsPanel& panel = kit.Panel();
    // The window at (100, 50) on the desktop, scale 1: 512 and 192 in.
    EXPECT_EQ(panel.GetSize(), sf::Vector2f(640, 384));
    EXPECT_EQ(panel.GetButton1()->GetLabel(), "Close");
    EXPECT_EQ(panel.GetButton2()->GetLabel(), "Delete");
    EXPECT_EQ(panel.GetTitle().getString(), "Plain");
    EXPECT_EQ(panel.GetMessage().getString(), "Text.");
    kit.Hud().Layout();
    // The panel's corner is (100 + 512, 50 + 192) = (612, 242). "Delete" stands 8 in from the left
    // at (620, 586), and "Close" starts 136 in from the right edge at (1116, 586), both 40 above
    // the bottom.
    EXPECT_EQ(panel.GetButton2()->GetPosition(), sf::Vector2f(612 + 8, 242 + 384 - 40));
    EXPECT_EQ(panel.GetButton1()->GetPosition(), sf::Vector2f(612 + 640 - 136, 242 + 384 - 40));

    // Dragged 30 to the right and 10 down: this panel and the next one stand there.
    kit.Hud().DragEventsPanel(-30, -10);
    // The drag takes old minus new position, so (-30, -10) moves the button from (620, 586) to
    // (650, 596). No layout is run in between: the drag has to move the open panel's buttons
    // itself.
    EXPECT_EQ(panel.GetButton2()->GetPosition(), sf::Vector2f(650, 596));
    kit.Hud().CreateEventsPanel(kit.Post("Events", "Born"));
    kit.Hud().Layout();
    // Asks the HUD for its panel again, because the reference above was taken from the first one.
    // The same place as before shows that the offset is kept by something that outlasts a single
    // panel.
    EXPECT_EQ(kit.Panel().GetButton2()->GetPosition(), sf::Vector2f(650, 596));
}

TEST(EventsPanel, CloseKeepsTheNotificationAndDeleteRemovesTheEvent)
{
    // Each way of closing gets a fresh kit, so the deleted event of one pass can't affect the
    // other.
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "Delete" : "Close");
        PanelKit kit;
        const EventGeneric event = kit.Post("Events", "Plain");
        kit.Hud().CreateEventsPanel(event);
        kit.Hud().Layout();
        kit.Hud().Layout();
        kit.Press(deleting ? *kit.Panel().GetButton2() : *kit.Panel().GetButton1());
        // Both buttons finish the panel; only what is left behind differs.
        EXPECT_TRUE(kit.Panel().GetState());
        EXPECT_EQ(kit.Hud().GetNotificationIDs().empty(), deleting);
        // Looking up an id that is gone gives an event whose m_id is -1, which is how a deletion
        // is told here.
        EXPECT_EQ(kit.events.GetEvent(event.m_id).m_id, deleting ? -1 : event.m_id);
    }
}

TEST(EventsPanel, TheEventsOwnOptionComesFromItsKeyElseItsCategory)
{
    struct Case {
        const char* category;
        const char* key;
        std::vector<std::string> values;
    };
    // One case for each step of the search: the key's own button wins over the category's, a key
    // without one takes "group" from the category, and with neither the list is empty.
    for (const Case& c : {Case{"Events", "Born", {"zoomLocation"}},
                          Case{"Events", "Plain", {"group"}}, Case{"Quiet", "Plain", {}}}) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.key);
        PanelKit kit;
        kit.Hud().CreateEventsPanel(kit.Post(c.category, c.key));
        EXPECT_EQ(kit.Panel().GetOptionValues(), c.values);
        // None of these events has a reward to pick, so the confirm button is usable from the
        // start.
        EXPECT_FALSE(kit.Panel().IsConfirmDisabled());
    }
}

TEST(EventsPanel, ShowOnMapCentresTheCameraEachTimeAndKeepsThePanel)
{
    PanelKit kit;
    kit.Hud().CreateEventsPanel(kit.Post("Events", "Born"));
    kit.Hud().Layout();
    kit.Hud().Layout();
    ButtonText* option = kit.Panel().GetOptions().GetItems().front().button;
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetLabel(), "Show on map");
    // The cell that Post gave the event, as a world point: the tile's pixel position plus 40 each
    // way to reach its middle.
    const sf::Vector2f cell = TileToPixel(7, 5) + sf::Vector2f(40, 40);
    kit.Press(*option);
    EXPECT_EQ(kit.camera.GetWorldView().getCenter(), cell);
    // Moves the camera away first; otherwise the second press could do nothing and the check would
    // still pass.
    kit.camera.CenterOnTile(0, 0);
    kit.Press(*option);
    EXPECT_EQ(kit.camera.GetWorldView().getCenter(), cell);
    // A true state would mean the panel is finished. This option, unlike "Close", must leave it
    // open.
    EXPECT_FALSE(kit.Panel().GetState());
}

TEST(EventsPanel, OkWaitsForARewardAndGrantsTheOneClickedLast)
{
    PanelKit kit;
    EventGeneric event;
    event.SetKind(2);
    event.SetRewardTier(1);
    // A fixed seed keeps the offered choice the same from run to run.
    event.SetRanSeed(11);
    kit.events.AddEvent(event);
    kit.Hud().CreateRewardEventsPanel(event);
    kit.Hud().Layout();
    EventsPanel& panel = kit.Panel();
    const auto& options = panel.GetOptions().GetItems();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].button->GetSize(), sf::Vector2f(608, 36));
    // The first option sits at (620, 434), halfway down the panel's 384.
    EXPECT_EQ(options[0].button->GetPosition(), sf::Vector2f(612 + 8, 242 + 192));
    EXPECT_EQ(panel.GetButton1()->GetLabel(), "OK");
    // A reward can't be thrown away unread: there is no second button, and "OK" is the only way
    // out tested here.
    EXPECT_EQ(panel.GetButton2(), nullptr);

    kit.Press(*panel.GetButton1()); // disabled: nothing
    EXPECT_FALSE(panel.GetState());
    kit.Press(*options[0].button);
    // The half-transparent grey marks the pick. Clicking another option must turn this one white
    // again, so that one pick at most stands.
    EXPECT_EQ(options[0].button->GetColour(), sf::Color(127, 127, 127, 196));
    kit.Press(*options[2].button);
    EXPECT_EQ(options[0].button->GetColour(), sf::Color(255, 255, 255, 255));
    EXPECT_EQ(options[2].button->GetColour(), sf::Color(127, 127, 127, 196));
    // Copied before "OK" is pressed, so the comparison doesn't depend on the options after the
    // panel has finished.
    const std::string chosen = options[2].value;
    kit.Press(*panel.GetButton1());
    EXPECT_TRUE(panel.GetState());
    ASSERT_EQ(kit.achievements.GetRewards().size(), 1u);
    EXPECT_EQ(kit.achievements.GetRewards().front().GetName(), chosen);
    // Confirming also removes the event, as "Delete" does for a plain one.
    EXPECT_EQ(kit.events.GetEvent(event.m_id).m_id, -1);
}

// Every shipped event that the game posts with the place it concerns offers "Show on map", which
// takes the camera there; one about no place offers nothing.
TEST(EventZoomButtons, TheEventsOfAPlaceShowItOnTheMap)
{
    struct Case {
        const char* key;
        bool placed;
    };
    for (const Case& c :
         {Case{"RadiruDeath", true}, Case{"RadiruBirth", true}, Case{"TaskFail", true},
          Case{"MakeFail", true}, Case{"MakeFailTools", true}, Case{"MorePeople", true},
          Case{"ScavengerPeople", true}, Case{"EventAttackingTribe", true},
          Case{"InfluenceShrink", false}, Case{"ShamanInitiation", false}}) {
        SCOPED_TRACE(c.key);
        // Null keeps the shipped UI data, which is what this test is about.
        PanelKit kit(nullptr);
        // Post sets a zoom cell on the events without a place too, so their empty option list
        // can't be put down to a missing cell.
        kit.Hud().CreateEventsPanel(kit.Post(kit.events.MakeEvent(c.key)));
        kit.Hud().Layout();
        kit.Hud().Layout();
        const auto& options = kit.Panel().GetOptions().GetItems();
        ASSERT_EQ(options.size(), c.placed ? 1u : 0u);
        if (!c.placed)
            continue;
        EXPECT_EQ(options.front().value, "zoomLocation");
        ASSERT_NE(options.front().button, nullptr);
        EXPECT_EQ(options.front().button->GetLabel(), "Show on map");
        // Reads the image name under the event's own key, not its category's, so each placed event
        // must carry its own button and name a picture the art really has.
        EXPECT_TRUE(kit.art.HasUITexture(
            ReadCCCCString(kit.store.m_uiSheet, "Events", c.key, "Button", "image")));
        kit.Press(*options.front().button);
        EXPECT_EQ(kit.camera.GetWorldView().getCenter(), TileToPixel(7, 5) + sf::Vector2f(40, 40));
    }
}
