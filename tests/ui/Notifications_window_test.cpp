// The HUD's notifications: a button per stored event, newest first, in the event's colour and
// dimmed once read, four to a line and two lines a page over the notes panel; a unique event
// posted again moves its button to the front; a removed button goes; a load rebuilds them; a
// click opens the event and a right click forgets it.

#include "HudKit.h"

#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "panels/hud/EventsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const sf::Color kDimmed(127, 127, 127, 196);
const sf::Color kNormal(255, 255, 255, 255);

struct NotesKit : hud_test::HudKit {
    EventsM events;
    AchieveMg achievements;

    NotesKit()
    {
        ptrs.m_eventsM = &events;
        ptrs.m_achieveMg = &achievements;
        events.InitPtrs(ptrs);
        achievements.InitPtrs(ptrs);
        ui->InitPtrs(ptrs, &camera, nullptr);
        Sounds();
    }
    // An event posted as world code posts it, then the frame that shows it.
    int Post(const std::string& key, const std::string& title = "", const std::string& colour = "",
             bool unique = false)
    {
        EventGeneric event;
        event.m_key = key;
        event.m_title = title;
        event.m_unique = unique;
        event.SetColour(colour);
        events.AddEvent(event);
        ui->Update(0.f);
        return event.m_id;
    }
    ButtonText& Button(int id) { return *ui->GetNotificationButton(id); }
    sf::Vector2f Centre(const ::Button& button) const
    {
        const sf::FloatRect box = button.GetGlobalBounds();
        return sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2);
    }
};

} // namespace

TEST(Notifications, NewestFirstInTheEventsColourAndLook)
{
    NotesKit kit;
    const int grey = kit.Post("Grey", "Plain");
    const int red = kit.Post("Red", "", "Red");
    EXPECT_EQ(kit.Sounds(), (std::vector<std::string>{"sfxDing1", "sfxDing1"}));
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), (std::vector<int>{red, grey}));
    EXPECT_EQ(kit.Button(grey).GetLabel(), "Plain");
    EXPECT_EQ(kit.Button(red).GetLabel(), "Red"); // no title: the key
    EXPECT_EQ(kit.Button(red).GetTextColour(), sf::Color(204, 0, 0));
    EXPECT_EQ(kit.Button(grey).GetTextColour(), sf::Color(204, 204, 204));
    EXPECT_EQ(kit.Button(red).GetCharacterSize(), 24u);
    EXPECT_EQ(kit.Button(red).GetSize(), sf::Vector2f(152, 48));
    EXPECT_EQ(kit.Button(red).GetColour(), kNormal);

    // A request queued before the list was rebuilt does not list the event twice.
    kit.Hud().AddNotification(kit.events.GetEvent(red));
    EXPECT_EQ(kit.Hud().GetNotificationIDs().size(), 2u);
    EXPECT_TRUE(kit.Sounds().empty());
}

TEST(Notifications, FourALineTwoLinesAPageOverTheNotesPanel)
{
    NotesKit kit;
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(kit.Post("E" + std::to_string(i)));
    kit.Hud().Layout();
    // Newest first: entry k of the list is ids[9 - k].
    const sf::Vector2f first = kit.Button(ids[9]).GetPosition();
    const sf::Vector2f origin = kit.Origin();
    EXPECT_FLOAT_EQ(first.y, origin.y + 720 - 112);
    EXPECT_EQ(kit.Button(ids[8]).GetPosition(), first + sf::Vector2f(152, 0));
    EXPECT_EQ(kit.Button(ids[6]).GetPosition(), first + sf::Vector2f(3 * 152, 0));
    EXPECT_EQ(kit.Button(ids[5]).GetPosition(), first + sf::Vector2f(0, 48));
    EXPECT_TRUE(kit.Hud().IsMouseOverNotification(kit.Centre(kit.Button(ids[2]))));
    // The ninth and tenth are on the next page, which the down button shows.
    EXPECT_FALSE(kit.Hud().IsMouseOverNotification(kit.Centre(kit.Button(ids[1]))));
    const ::Button* down = kit.Hud().GetNotifications().GetButtonDown();
    ASSERT_NE(down, nullptr);
    kit.ClickOn(*down);
    EXPECT_EQ(kit.Hud().GetNotifications().GetPage(), 1);
    EXPECT_EQ(kit.Button(ids[1]).GetPosition(), first);
    EXPECT_TRUE(kit.Hud().IsMouseOverNotification(kit.Centre(kit.Button(ids[1]))));
}

TEST(Notifications, AUniqueEventPostedAgainMovesItsButtonToTheFrontUndimmedAndWhite)
{
    NotesKit kit;
    const int once = kit.Post("Once", "Once", "Green", true);
    const int other = kit.Post("Other");
    kit.Button(once).DimIfEnabled();
    kit.Sounds();
    EXPECT_EQ(kit.Post("Once", "Once", "Green", true), -1);
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), (std::vector<int>{once, other}));
    EXPECT_TRUE(kit.Sounds().empty());
    EXPECT_EQ(kit.Button(once).GetColour(), kNormal);
    EXPECT_EQ(kit.Button(once).GetTextColour(), sf::Color::White);
    EXPECT_GE(kit.LogCount("Moving notification to front: " + std::to_string(once)), 1);

    kit.Hud().MoveNotificationToFront(99);
    EXPECT_EQ(kit.LogCount("ERROR: No button to move to front: 99"), 1);
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), (std::vector<int>{once, other}));
}

TEST(Notifications, RemovingKeepsTheOthersInOrder)
{
    NotesKit kit;
    const int a = kit.Post("A");
    const int b = kit.Post("B");
    const int c = kit.Post("C");
    kit.Hud().Layout();
    const sf::Vector2f second = kit.Button(b).GetPosition();
    kit.Hud().RemoveNotification(b); // its button is deleted (the address sanitizer sees a leak)
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), (std::vector<int>{c, a}));
    EXPECT_EQ(kit.Button(a).GetPosition(), second);
    kit.Hud().RemoveNotification(77);
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), (std::vector<int>{c, a}));
}

TEST(Notifications, ALoadRebuildsThemNewestFirstWithTheReadOnesDimmed)
{
    NotesKit kit;
    const int a = kit.Post("A", "", "Blue");
    const int b = kit.Post("B");
    kit.events.MarkEventRead(a, true);
    kit.Sounds();

    UI loaded; // as a loaded game's HUD starts
    kit.ptrs.m_ui = &loaded;
    loaded.InitPtrs(kit.ptrs, &kit.camera, nullptr);
    loaded.Init();
    EXPECT_EQ(loaded.GetNotificationIDs(), (std::vector<int>{b, a}));
    EXPECT_EQ(kit.Sounds(), (std::vector<std::string>{"sfxDing1", "sfxDing1"}));
    EXPECT_EQ(loaded.GetNotificationButton(a)->GetColour(), kDimmed);
    EXPECT_EQ(loaded.GetNotificationButton(a)->GetTextColour(), sf::Color(0, 204, 204));
    EXPECT_EQ(loaded.GetNotificationButton(b)->GetColour(), kNormal);
}

TEST(Notifications, ALeftClickOpensTheEventAndARightClickForgetsIt)
{
    NotesKit kit;
    const int a = kit.Post("A", "First");
    const int b = kit.Post("B", "Second");
    kit.Hud().Layout();
    kit.ClickOn(kit.Button(a));
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_id, a);
    EXPECT_TRUE(kit.events.GetEvent(a).IsRead());
    EXPECT_EQ(kit.Button(a).GetColour(), kDimmed);

    kit.clicker.MoveTo(kit.Centre(kit.Button(b)));
    kit.Hud().OnRightClick(&kit.clicker);
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), std::vector<int>{a});
    EXPECT_EQ(kit.events.GetEvent(b).m_id, -1);
}
