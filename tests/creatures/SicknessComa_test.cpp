// A member in a coma neither drinks nor eats, whatever water lies beside it: every shipped
// sickness that can bring a coma ends before thirst takes a member who fell into it thirsty
// (water 30, where "Thirsty!" begins) with all its signs showing from the first hour.

#include "support/TestWorld.h"

#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "creatures/Sickness.h"
#include "objects/core/ObjInitParams.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::TestWorld;

TEST(SicknessComa, AComaEndsBeforeThirstTakesTheMember)
{
    TestWorld probe(TestWorld::TribesStart(20, 16));
    const XMLDoc* rules = probe.Store().m_localMapSheet;
    std::vector<std::string> comas;
    const tinyxml2::XMLElement* list = rules->RootElement()->FirstChildElement("sickness");
    ASSERT_NE(list, nullptr);
    for (const auto* entry = list->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const std::string name = entry->Name();
        const std::vector<std::string> signs = ReadCCCTexts(rules, "sickness", name, "sign");
        if (std::find(signs.begin(), signs.end(), "Coma") != signs.end())
            comas.push_back(name);
    }
    ASSERT_FALSE(comas.empty()) << "no shipped sickness brings a coma";
    for (const std::string& name : comas) {
        SCOPED_TRACE(name);
        TestWorld world(TestWorld::TribesStart(20, 16));
        world.Paths().ResizeGrids();
        const boost::shared_ptr<Human> member = Human::Create(
            ObjInitParams(5, 8, "Homo", "Human", world.Ptrs()), FamilyParams{nullptr, 20, true});
        ASSERT_TRUE(member);
        world.Map().m_weather.SetTemperature(5, 8, 20.f); // neither cold nor hot
        member->m_needs.m_water = 30.f;
        member->m_needs.m_food = 100.f;
        Sickness sickness;
        const std::vector<std::string> signs = ReadCCCTexts(rules, "sickness", name, "sign");
        sickness.Set(name, signs,
                     static_cast<int>(ReadCCCFloat(rules, "sickness", name, "duration")));
        for (int i = 0; i < static_cast<int>(signs.size()); ++i)
            sickness.RevealSign(i);
        ASSERT_TRUE(member->m_diseaseM.AddSickness(sickness));
        ASSERT_TRUE(member->IsInComa());
        const int days = 4;
        for (int tick = 0; tick < days * world.Clock().GetTicksPerDay() && member->m_ownPtr &&
                           member->m_diseaseM.HasSickness(name);
             ++tick)
            world.Tick();
        EXPECT_TRUE(member->m_ownPtr) << member->GetCauseOfDeath();
        EXPECT_FALSE(member->m_diseaseM.HasSickness(name));
        EXPECT_FALSE(member->IsInComa());
    }
}
