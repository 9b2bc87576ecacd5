/*
 * Builds the first-time prompt with its two buttons and, after a click on either, sets the panel's
 * state flag.
 */
#include "frontend/IntroPanel.h"

IntroPanel* IntroPanel::Create(ArtManager* art, int kind)
{
    IntroPanel* panel = new IntroPanel();
    panel->InitPtrs(art);
    panel->Setup();
    panel->m_kind = kind;
    panel->CreateButton2("No", "");
    panel->CreateButton1("Yes", "");
    if (kind == 1) {
        panel->SetTitle("First time playing?");
        panel->SetMessage("If this is your first time playing, select Yes to begin the tutorial.");
    }
    return panel;
}

void IntroPanel::InitPtrs(ArtManager* art)
{
    SetArtManager(art);
}

void IntroPanel::Setup()
{
    Init();
}

void IntroPanel::ProcessClick(Clicker& clicker)
{
    BasicPanel::ProcessClick(clicker);
    const int result = GetResult();
    if (m_kind == 1 && (result == kButton1 || result == kButton2)) {
        // IntroState::HandlePromptClick() reads this flag through GetState() and deletes the
        // prompt when it is set.
        SetState(true);
    }
}
