// The speed buttons take their frame rates from the UI sheet: a broken number gives a speed at
// the end of the int range, never a converted-out-of-range one.

#include "ui/hud/UI.h"

#include "core/XMLStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ManageBarSpeeds, SheetRatesAreTruncatedAndHeldInRange)
{
    XMLStore store;
    testing_support::LoadText(store.m_uiSheet, R"(<ui><speedButtons>
        <SpeedPause type="FPS"><FPS>-1</FPS></SpeedPause>
        <SpeedNormal type="FPS"><FPS>30.9</FPS></SpeedNormal>
        <SpeedHuge type="FPS"><FPS>1e30</FPS></SpeedHuge>
        <SpeedLow type="FPS"><FPS>-1e30</FPS></SpeedLow>
        <SpeedNan type="FPS"><FPS>nan</FPS></SpeedNan></speedButtons></ui>)");
    EnginePtrs ptrs;
    ptrs.m_xmlStore = &store;
    UI ui;
    ui.InitPtrs(ptrs, nullptr, nullptr);
    ui.m_manageBar.LoadFromXML();
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    EXPECT_EQ(ui.m_manageBar.GetSpeedButtons().GetValues(),
              std::vector<int>({-1, 30, most, least, 0}));
}
