// Each query window and tab drawn once with the generated art, saved as query_<name>.png in the
// test's folder to look at; every picture its rows name is on the sheets.

#include "QueryWindowKit.h"

#include "creatures/Human.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <filesystem>

using namespace query_test;

namespace {

// The test's folder, taken before the world moves into its own.
const std::string& OutDir()
{
    // Set by the first call and kept from then on, so that call has to come before a world exists.
    static const std::string dir = std::filesystem::current_path().string();
    return dir;
}

// Runs a frame, draws the window and saves the picture. The texture must have the window's size
// for the copy, and the copy is taken before any display(), while the drawn picture is still in
// the back buffer. A failed ASSERT leaves only this function, so the other shots are still tried.
void Shoot(QueryWindowKit& w, const std::string& name)
{
    w.Frame();
    w.window.setView(w.camera.GetUIView());
    w.window.clear(sf::Color(40, 60, 40));
    w.k.Window()->Draw(w.window);
    sf::Texture shot;
    ASSERT_TRUE(shot.create(w.window.getSize().x, w.window.getSize().y));
    shot.update(w.window);
    const std::string path = OutDir() + "/query_" + name + ".png";
    EXPECT_TRUE(shot.copyToImage().saveToFile(path));
}

template <class Key> void ExpectArt(const QueryWindowKit& w, const QueryRows<Key>& rows)
{
    for (const auto& row : rows.Rows()) {
        if (!row.image.empty()) {
            EXPECT_TRUE(w.art->HasUITexture(row.image)) << row.image;
        }
    }
}

} // namespace

TEST(QueryScreens, EveryWindowAndTabDraws)
{
    // Called for its effect alone: building the kit changes the current folder, and the pictures
    // would otherwise land in the world's own.
    OutDir();
    QueryWindowKit w;
    sf::Time now = sf::seconds(1);
    // The clock reads this variable, so time stands at 1 s until the test moves it; the tab 1 step
    // below takes it to 1.301 s.
    w.k.world.Clock().SetTimeSource([&now] { return now; });
    w.camera.UpdateUIView();
    const auto fire = w.k.world.Create("Fire", "Camp", 4, 4);
    w.k.OpenObject<QueryObject>(fire);
    w.Frame();
    w.PassAndFrame();
    ExpectArt(w, w.k.Window()->GetActions());
    Shoot(w, "fire");

    const auto member = w.k.Member(5, 5);
    // A thought and some bleeding give the member's tabs something to show besides empty lists.
    member->AddThought("Hungry", "Needs food", false, true, false, Thought::eFeeling);
    member->m_bleeding = 40;
    for (int tab : {0, 1, 2}) {
        // Chosen before the window is opened, because a new window starts on the tab the bar
        // remembers.
        w.k.Bar().SetQueryTab(tab);
        w.k.OpenObject<QueryHuman>(member);
        w.Frame();
        w.PassAndFrame();
        if (tab == 1) {
            now += sf::milliseconds(301); // the thought list's timer
            w.Frame();
        }
        // The cast to a reference throws if the open window is not a member's, so a wrong window
        // cannot pass unnoticed.
        auto& human = dynamic_cast<QueryHuman&>(*w.k.Window());
        ExpectArt(w, human.GetPains());
        Shoot(w, "member" + std::to_string(tab));
    }
    w.k.Bar().SetQueryTab(0);
    w.k.Bar().OpenGroundQuery(&w.k.world.Cell(3, 3));
    // Neither this window nor the task's gets a logic pass first; the frame inside Shoot is all
    // they need.
    Shoot(w, "cell");
    const auto task = w.k.world.FileTask(TaskState::eExtract, 4, 4);
    w.k.Bar().OpenTaskQuery(task);
    ExpectArt(w, w.k.Window()->GetActions());
    Shoot(w, "task");
}
