// The save and load screen: what it lists from "saves", which names it hands over, and what the
// menu shows after a save or a load.
#include "frontend/SaveLoadPanel.h"
#include "shell/SaveGame.h"
#include "ui/widgets/TextBox.h"

#include "FrontEndKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

using frontend_test::FrontEnd;

namespace {

// The form of the C library's ctime: a day below 10 is padded with a blank, and the text ends in a
// newline. The newline must be in the pattern because regex_match takes the whole string. Seconds
// may reach 60, for a leap second.
const std::regex
    kTimeText("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] "
              "[0-9]{4}\n");

// Drops the times and sorts the names, so the test does not depend on the order in which the
// folders are found.
std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& saves)
{
    std::vector<std::string> names;
    for (const auto& save : saves) {
        names.push_back(save.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Shortcuts for the save and the load screen, which share one panel class; the state given to Open
// picks between them.
struct Screen : FrontEnd {
    SaveLoadPanel* Panel() { return Intro().GetSaveLoadPanel(); }
    void Open(int state)
    {
        Choose(state);
        Pass();
    }
    // The click a few pixels inside the box gives it the focus, and the old text is cleared
    // because typing adds to it. The name then goes in as keystrokes and meets the box's limits,
    // which SetText alone passes by. An empty name just empties the box.
    void TypeName(const std::string& name)
    {
        ClickAt(Panel()->GetNameBox()->GetBox().getPosition() + sf::Vector2f(4, 4));
        Panel()->GetNameBox()->SetText("");
        Type(name);
    }
};

} // namespace

TEST(SaveLoadScreen, ListsTheSavesThatCanBeLoaded)
{
    // No front end is needed: ListSaves looks in "saves" under the working folder. The first check
    // runs before that folder exists and expects an empty list, not an error.
    testing_support::TempWorkDir dir;
    EXPECT_TRUE(ListSaves().empty());
    dir.WriteFile("saves/notes.txt", "a stray file");
    dir.WriteFile("saves/Empty/readme.txt", "no game here");
    // The ":old" copy stands in for a missing save and is listed under the plain name. "Whole:new"
    // is not listed, neither by itself nor in place of "Whole".
    dir.WriteFile("saves/Trial:old/gomfile.txt", "only the copy is left");
    dir.WriteFile("saves/Whole/gomfile.txt", "the save");
    dir.WriteFile("saves/Whole:new/gomfile.txt", "a save broken off");
    dir.WriteFile("saves/a:b/gomfile.txt", "a name the game refuses");
    const auto saves = ListSaves();
    EXPECT_EQ(Names(saves), (std::vector<std::string>{"Trial", "Whole"}));
    for (const auto& save : saves) {
        EXPECT_TRUE(std::regex_match(save.second, kTimeText)) << save.second;
        // The time must come from the folder that really holds the save, which for Trial is the
        // copy.
        const std::string folder = save.first == "Trial" ? "saves/Trial:old" : "saves/Whole";
        EXPECT_EQ(save.second, SaveTimeText(folder));
    }
    EXPECT_EQ(SaveTimeText("saves/Empty"), "");
}

TEST(SaveLoadScreen, LoadTakesOnlyAListedName)
{
    Screen front;
    // One letter is enough here: the list asks whether the game file is there, not whether it
    // would load.
    front.dir.WriteFile("saves/Trial/gomfile.txt", "x");
    front.dir.WriteFile("saves/Other/gomfile.txt", "x");
    front.Open(IntroMenuState::eLoad);
    SaveLoadPanel* panel = front.Panel();
    auto& list = panel->GetSavedGames();
    ASSERT_EQ(list.GetItems().size(), 2u);
    const auto trial = list.FindItem("Trial");
    front.Click(trial.button);
    EXPECT_EQ(panel->GetNameBox()->GetText(), "Trial");
    for (const auto& entry : list.GetItems()) {
        EXPECT_EQ(entry.button->IsDimmed(), entry.value == "Trial");
    }
    // Near misses of a listed name: another case, a trailing blank, a path, and nothing at all.
    // The name must match exactly.
    for (const char* typed : {"trial", "Trial ", "../Trial", ""}) {
        SCOPED_TRACE(typed);
        // Cleared so that the message checked below can only come from this click and not from the
        // round before.
        panel->SetStatusText("");
        front.TypeName(typed);
        front.Click(panel->GetActionButton());
        EXPECT_EQ(panel->GetStatusText(), "File does not exist!");
        EXPECT_EQ(front.LogCount("Loading game from"), 0);
    }
    // Return in the box neither loads nor saves; typing stops at 12 characters.
    front.TypeName("Trial");
    // The name in the box is a listed one and would load with the button, so it is the Return key
    // alone that must do nothing.
    front.Release(sf::Keyboard::Return);
    EXPECT_EQ(front.LogCount("Loading game from"), 0);
    // Sixteen letters are typed and the first twelve stay, a to l.
    front.TypeName("abcdefghijklmnop");
    EXPECT_EQ(panel->GetNameBox()->GetText(), "abcdefghijkl");
}

TEST(SaveLoadScreen, TypedSaveNamesStayInsideTheSavesFolder)
{
    Screen front;
    // Saving needs a running game, so a small one is started before the save screen opens.
    front.StartSmallGame();
    front.Open(IntroMenuState::eSave);
    SaveLoadPanel* panel = front.Panel();
    // A plain file, not a folder, under a name that is otherwise fine. The save must not replace
    // it, which is checked after the loop.
    front.dir.WriteFile("saves/notes", "the player's own file");
    const std::pair<const char*, const char*> refused[] = {
        {"../data", "Name not allowed!"},
        {"..", "Name not allowed!"},
        {"a/b", "Name not allowed!"},
        {"a:b", "Name not allowed!"},
        {"   ", "Name is blank!"},
        {"Autosave0", "Name kept for the autosave!"},
        {"Autosave1", "Name kept for the autosave!"},
        {"notes", "A file has that name!"},
    };
    for (const auto& [name, message] : refused) {
        SCOPED_TRACE(name);
        panel->SetStatusText("");
        front.TypeName(name);
        front.Click(panel->GetActionButton());
        EXPECT_EQ(panel->GetStatusText(), message);
        // A refused name is not kept as the chosen one, so nothing is handed over to be saved.
        EXPECT_TRUE(panel->GetChosenName().empty());
    }
    EXPECT_EQ(front.dir.ReadFile("saves/notes"), "the player's own file");
    // The box says so as a character is refused.
    front.TypeName("Thirteen char");
    EXPECT_EQ(panel->GetNameBox()->GetText(), "Thirteen cha");
    EXPECT_EQ(panel->GetStatusText(), "At most 12 characters!");
    panel->SetStatusText("");
    // An empty box is passed over in silence, unlike one filled with blanks, which gets a message,
    // and unlike the load screen, which says the file does not exist.
    front.TypeName("");
    front.Click(panel->GetActionButton());
    EXPECT_EQ(panel->GetStatusText(), "");
    // Where "../data" and "a/b" would have left their traces had they been used as paths.
    EXPECT_FALSE(std::filesystem::exists(front.dir.Path() + "/data/gomfile.txt"));
    EXPECT_FALSE(std::filesystem::exists(front.dir.Path() + "/saves/a"));

    // A name accepted is saved, listed with its time, and the screen stays open.
    front.TypeName("Trial 1");
    front.Click(panel->GetActionButton());
    EXPECT_EQ(panel->GetStatusText(), "Trial 1 saved!");
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eSave);
    EXPECT_TRUE(panel->GetChosenName().empty());
    // Found without reopening the screen, so the save itself must have refreshed the list.
    const auto entry = panel->GetSavedGames().FindItem("Trial 1");
    ASSERT_NE(entry.button, nullptr);
    EXPECT_TRUE(std::regex_match(entry.button->GetValue(), kTimeText));
    for (const std::string& file : kSaveFiles) {
        EXPECT_TRUE(std::filesystem::exists(front.dir.Path() + "/saves/Trial 1/" + file)) << file;
    }

    // A save that cannot be written (a name longer than a folder name may be, as a listed
    // name may) says so, never " saved!".
    const std::string tooLong(300, 'x');
    panel->GetNameBox()->SetText(tooLong);
    front.Click(panel->GetActionButton());
    EXPECT_EQ(panel->GetStatusText(), SaveFailedText(tooLong));
    // The failed save must leave the running game as it was, still there to be saved under another
    // name.
    EXPECT_NE(front.gm.GetTileEngine(), nullptr);
    // It ends inside the window, as wide as the name is.
    front.Pass();
    const sf::FloatRect status = panel->GetStatusLabel().getGlobalBounds();
    const sf::Vector2f corner(front.gm.GetCamera()->GetWindowPosition());
    // The bottom right corner of the window, in the coordinates the label's bounds use.
    const sf::Vector2f window = corner + front.gm.GetCamera()->GetWindowSize();
    EXPECT_LE(status.left + status.width, window.x);
    EXPECT_LE(status.top + status.height, window.y);

    // The save loads back from the load screen, which then closes.
    front.Release(sf::Keyboard::Escape);
    front.Pass();
    front.Open(IntroMenuState::eLoad);
    front.Click(front.Panel()->GetSavedGames().FindItem("Trial 1").button);
    front.Click(front.Panel()->GetActionButton());
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eMainMenu);
    EXPECT_EQ(front.Intro().GetSaveLoadPanel(), nullptr);
    EXPECT_EQ(front.LogCount("Loading game from: Trial 1"), 1);
    EXPECT_NE(front.gm.GetTileEngine(), nullptr);
}

// A folder named in UTF-8 outside the game is listed and put in the box by its letters, loads, and
// is no name to save under: the box types none such.
TEST(SaveLoadScreen, AFolderNamedInUtf8IsListedAsWrittenAndLoadsButIsNotSavedOver)
{
    Screen front;
    front.StartSmallGame();
    front.Open(IntroMenuState::eSave);
    front.TypeName("Trial");
    front.Click(front.Panel()->GetActionButton());
    ASSERT_EQ(front.Panel()->GetStatusText(), "Trial saved!");
    // The bytes C3 BC are the UTF-8 form of the letter U+00FC. In Latin-1, which labels and the
    // box use, it is the single byte FC, so the same name has two spellings below.
    const std::string folder = "Z\xc3\xbcn";
    const std::string saves = front.dir.Path() + "/saves/";
    // The box cannot type this name, so a real save is made under a plain one and its folder
    // renamed. That keeps it whole enough to load at the end.
    std::filesystem::rename(saves + "Trial", saves + folder);
    // Kept to show afterwards that the refused save wrote nothing into the folder.
    const std::string manifest = front.dir.ReadFile("saves/" + folder + "/" + kManifestFile);
    // The folder was renamed behind the panel's back, so the list has to be read again.
    front.Panel()->ListSavedGames();
    front.Pass();

    // Entries are looked up by the folder's own bytes; only the label and the box text are
    // converted.
    const auto listed = front.Panel()->GetSavedGames().FindItem(folder);
    ASSERT_NE(listed.button, nullptr);
    EXPECT_EQ(listed.button->GetLabel(), "Z\xfcn");
    front.Click(listed.button);
    EXPECT_EQ(front.Panel()->GetNameBox()->GetText(), "Z\xfcn");
    front.Click(front.Panel()->GetActionButton());
    EXPECT_EQ(front.Panel()->GetStatusText(), "Only plain letters allowed!");
    EXPECT_EQ(front.dir.ReadFile("saves/" + folder + "/" + kManifestFile), manifest);

    front.Release(sf::Keyboard::Escape);
    front.Pass();
    front.Open(IntroMenuState::eLoad);
    front.Click(front.Panel()->GetSavedGames().FindItem(folder).button);
    front.Click(front.Panel()->GetActionButton());
    EXPECT_EQ(front.LogCount("Loading game from: " + folder), 1);
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eMainMenu);
    EXPECT_NE(front.gm.GetTileEngine(), nullptr);
}

TEST(SaveLoadScreen, AnEmptyListKeepsTheControlsInPlace)
{
    Screen empty;
    empty.Open(IntroMenuState::eLoad);
    const sf::Vector2f box = empty.Panel()->GetNameBox()->GetBox().getPosition();
    const sf::Vector2f button = empty.Panel()->GetActionButton()->GetPosition();

    Screen listed;
    // Written before the screen opens, because the list is read on opening.
    listed.dir.WriteFile("saves/Trial/gomfile.txt", "x");
    listed.Open(IntroMenuState::eLoad);
    // Exact equality with the empty screen: a filled list must not push the box or the button
    // aside.
    EXPECT_EQ(listed.Panel()->GetNameBox()->GetBox().getPosition(), box);
    EXPECT_EQ(listed.Panel()->GetActionButton()->GetPosition(), button);
    // The page buttons stand left of the list.
    const auto* up = listed.Panel()->GetSavedGames().GetButtonUp();
    const auto* entry = listed.Panel()->GetSavedGames().FindItem("Trial").button;
    EXPECT_LT(up->GetPosition().x, entry->GetPosition().x);
}
