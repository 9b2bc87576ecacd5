// "uifile.txt": the HUD's saved fields come back; an older save loads with no tutorial step to
// show again; a newer one is refused; the playtime reads in hours, minutes and seconds.

#include "core/Archive.h"
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Save(UI& ui)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << ui;
    }
    return out.str();
}

void Load(const std::string& text, UI& ui)
{
    ArchiveIn in(text);
    SaveIn archive(in);
    archive >> ui;
}

// The archive's own header, then the UI's fields from its format number on.
std::string WithFields(const std::string& fields)
{
    UI plain;
    const std::string header = Save(plain);
    const std::size_t at = header.find(" 4 0 0 0 0");
    EXPECT_NE(at, std::string::npos) << header;
    return header.substr(0, at) + " " + fields + "\n";
}

} // namespace

TEST(UiSave, TheSavedFieldsRoundTrip)
{
    UI ui;
    ui.SetTutorial(true);
    ui.GetTutorial().SetStep("TutShown", false);
    ui.GetTutorial().SetStep("TutWaiting", true);
    for (int i = 0; i < 3; ++i)
        ui.LogicTick();
    for (int i = 0; i < 3725; ++i)
        ui.Update(1.01f); // each a second and more: one each
    const std::string text = Save(ui);

    UI loaded;
    Load(text, loaded);
    EXPECT_TRUE(loaded.IsTutorialOn());
    EXPECT_EQ(loaded.GetTutorialCounter(), 3);
    EXPECT_TRUE(loaded.IsTutorialStepPending("TutWaiting"));
    EXPECT_FALSE(loaded.IsTutorialStepPending("TutShown"));
    EXPECT_EQ(loaded.GetPlaytime(), 3725.f);
    EXPECT_EQ(FormatPlaytime(loaded), "1 hours, 2 minutes, 5 seconds");
    EXPECT_EQ(Save(loaded), text);
}

// Format 1 held the switch and the counter, format 3 also the flags and the playtime in the UI's
// own fields; format 5 is a newer game's, and so is a tutorial record of format 1.
TEST(UiSave, OlderFormatsLoadAndNewerOnesAreRefused)
{
    UI ui;
    Load(WithFields("1 1 450"), ui);
    EXPECT_TRUE(ui.IsTutorialOn());
    EXPECT_EQ(ui.GetTutorialCounter(), 450);
    EXPECT_EQ(ui.GetPlaytime(), 0.f);
    EXPECT_EQ(ui.MakeTutorialEvent("TutStart").m_id, -1); // nothing is shown again

    UI three;
    Load(WithFields("3 1 7 0 0 2 0 0 0 6 TutEnd 1 8 TutStart 0 12"), three);
    EXPECT_EQ(three.GetTutorialCounter(), 7);
    EXPECT_TRUE(three.IsTutorialStepPending("TutEnd"));
    EXPECT_FALSE(three.IsTutorialStepPending("TutStart"));
    EXPECT_EQ(three.GetPlaytime(), 12.f);

    UI newer;
    EXPECT_THROW(Load(WithFields("5 1 450 0 0 0 0 0"), newer), boost::archive::archive_exception);
    UI newerRecord;
    EXPECT_THROW(Load(WithFields("4 1 0 0 1 0 0 0 0"), newerRecord),
                 boost::archive::archive_exception);
}

TEST(UiSave, PlaytimeReadsInWholeUnits)
{
    UI ui;
    for (int i = 0; i < 65; ++i)
        ui.Update(1.5f);
    ui.Update(0.5f); // half a second more: not a whole one
    EXPECT_EQ(FormatPlaytime(ui), "0 hours, 1 minutes, 5 seconds");
}
