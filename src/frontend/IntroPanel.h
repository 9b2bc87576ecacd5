#pragma once

#include "ui/widgets/BasicPanel.h"

class ArtManager;
class Clicker;

// The first-time prompt over the new-game screen: "Yes" (button 1) asks for the tutorial, "No"
// (button 2) closes it. It only reports the answer; the state machine acts on it and deletes it
// once its state is set. Main thread only.
class IntroPanel : public BasicPanel {
public:
    // Kind 1 is the first-time prompt. The caller owns the result.
    static IntroPanel* Create(ArtManager* art, int kind);

    void ProcessClick(Clicker& clicker) override;
    virtual void InitPtrs(ArtManager* art);
    virtual void Setup();

    int GetKind() const { return m_kind; }

private:
    int m_kind = 0;
};
