/*
 * Checks the bodies that dead creatures leave: how they are made, eaten from, how they rot and how
 * they are saved. RemainsKit puts bodies and creatures into a test world, and the tests then send
 * the body telegrams or call its decay directly. The last two tests pass a body through a save,
 * the second after cutting the saved text back to an older format.
 */
#include "ObjectRoundTrip.h"
#include "support/TestWorld.h"

#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/ObjectFactory.h"
#include "objects/remains/Remains.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace objects_test;
using namespace testing_support;

namespace {

struct RemainsKit : TestWorld {
    RemainsKit() : TestWorld(TestWorld::ObjectsStart()) {}

    // Goes through Remains::Create, the way to choose an age class; the generic creation offers no
    // such choice and gives "Mature".
    boost::shared_ptr<Remains> Body(int x, int y, const std::string& ageClass = "Mature")
    {
        return Remains::Create(ObjInitParams(x, y, "Carcass", "Deer", Ptrs()), ageClass);
    }

    // The creature is registered without a group or a name and then put on its cell, so the tests
    // set the needs they rely on themselves.
    template <class T> boost::shared_ptr<T> Creature(int x, int y)
    {
        boost::shared_ptr<T> creature = RegisterNewObject<T>(ObjInitParams(x, y, "", "", Ptrs()));
        creature->SetObjPos(x, y);
        return creature;
    }
};

} // namespace

TEST(Remains, CreatedOnItsCellWithItsAgeClass)
{
    RemainsKit kit;
    const int fertility = kit.Map().m_groundLayer.GetFertility(3, 3);
    boost::shared_ptr<Remains> young = kit.Body(3, 3, "Young");
    EXPECT_EQ(young->m_ageClass, "Young");
    EXPECT_EQ(young->m_category, ObjType::eCarcass);
    EXPECT_EQ(kit.IdsOn(3, 3), std::vector<int>{young->m_id});
    EXPECT_TRUE(young->IsAnimateQueueEmpty()) << "no appear animation";
    EXPECT_FALSE(young->m_returnFertility);
    young->Remove();
    EXPECT_TRUE(kit.IdsOn(3, 3).empty());
    // A body neither takes fertility when it is made nor gives any back when removed. If only one
    // of the two changed, this count would be off.
    EXPECT_EQ(kit.Map().m_groundLayer.GetFertility(3, 3), fertility);

    // The generic creation makes an adult's body.
    boost::shared_ptr<VGO> made = kit.Create("Carcass", "Animal", 4, 4);
    auto body = boost::dynamic_pointer_cast<Remains>(made);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->m_ageClass, "Mature");
}

TEST(Remains, HerdAnimalsEatFromItOthersAreRefused)
{
    RemainsKit kit;
    boost::shared_ptr<Remains> body = kit.Body(3, 3);
    const float durability = body->m_durability;
    const float weight = body->m_weight;
    boost::shared_ptr<Mammal> wolf = kit.Creature<Mammal>(3, 3);
    boost::shared_ptr<Human> human = kit.Creature<Human>(3, 3);
    wolf->m_needs.m_food = 10.f;
    human->m_needs.m_food = 10.f;
    kit.ClearLog();

    // Message 2 is the request to eat. Two meals bring the wolf from 10 to 110, so the need is not
    // capped at 100 here.
    EXPECT_TRUE(body->HandleMessage(Telegram(wolf->m_id, body->m_id, 2, -1)));
    EXPECT_TRUE(body->HandleMessage(Telegram(wolf->m_id, body->m_id, 2, -1)));
    EXPECT_FLOAT_EQ(wolf->m_needs.m_food, 110.f);
    EXPECT_FALSE(body->HandleMessage(Telegram(human->m_id, body->m_id, 2, -1)));
    EXPECT_FLOAT_EQ(human->m_needs.m_food, 10.f);
    // An unknown sender and an unknown message are both refused with false, and the wolf's food
    // stays as it was.
    EXPECT_FALSE(body->HandleMessage(Telegram(999999, body->m_id, 2, -1)));
    EXPECT_FALSE(body->HandleMessage(Telegram(wolf->m_id, body->m_id, 3, -1)));
    EXPECT_FLOAT_EQ(wolf->m_needs.m_food, 110.f);
    // The body is not used up by meals.
    EXPECT_FLOAT_EQ(body->m_durability, durability);
    EXPECT_FLOAT_EQ(body->m_weight, weight);
    EXPECT_FALSE(body->IsDead());
    // Refusals leave no line in the log, unlike a plant's unhandled message.
    EXPECT_EQ(kit.Log(), "");
}

TEST(Remains, DecayShowsOnlyOnTheOpenMapAndOnlyWhenItRots)
{
    RemainsKit kit;
    EffectVertex& effects = kit.Map().m_objectEffects;
    boost::shared_ptr<Remains> open = kit.Body(3, 3);
    boost::shared_ptr<Remains> frozen = kit.Body(4, 4);
    frozen->m_status.push_back(ObjectStatus::eFrozen); // frost cancels the hour's loss
    boost::shared_ptr<VGO> grave = kit.Create("Carcass", "Body", 5, 5);
    boost::shared_ptr<Remains> buried = kit.Body(5, 5);
    // The body was made on the grave's cell and becomes buried only by being added to the grave's
    // content.
    grave->AddContent(buried->m_id);
    // The open body must be able to rot, or the row that expects an effect would have nothing to
    // show.
    ASSERT_GT(open->m_decayBacteria, 0.f);

    struct Case {
        boost::shared_ptr<Remains> body;
        int effects;
    };
    for (const Case& c : {Case{open, 1}, Case{frozen, 0}, Case{buried, 0}}) {
        // Both values are read before Decay, since the checks are about what this one call
        // changes.
        const int before = effects.GetEffectCount();
        const float durability = c.body->m_durability;
        EXPECT_TRUE(c.body->Decay());
        EXPECT_EQ(effects.GetEffectCount(), before + c.effects) << c.body->m_id;
        if (c.effects > 0) {
            // The counter leads to the newest effect, so it is read right after the call that
            // added it. Its first frame must be drawn exactly where the body is.
            const Animate first = effects.GetFrames(effects.GetEffectCounter()).front();
            EXPECT_EQ(first.m_image, "DecayEffect");
            EXPECT_EQ(first.GetDrawPos(), c.body->GetAnimate().GetDrawPos());
        }
        // The frozen body is left out, as its loss for the hour is cancelled.
        if (c.body != frozen) {
            EXPECT_LT(c.body->m_durability, durability) << "a buried body rots all the same";
        }
    }
}

TEST(Remains, SavedBodyKeepsWhoItWas)
{
    RemainsKit kit;
    boost::shared_ptr<Remains> body = kit.Body(2, 5, "Young");
    body->SetDeceasedName("Ada");
    body->m_causeOfDeath = "Starvation";
    boost::shared_ptr<VGO> loaded = SaveAndLoad(body);
    auto remains = boost::dynamic_pointer_cast<Remains>(loaded);
    ASSERT_TRUE(remains);
    EXPECT_EQ(remains->GetDeceasedName(), "Ada");
    EXPECT_EQ(remains->m_causeOfDeath, "Starvation");
    EXPECT_EQ(remains->m_ageClass, "Young");
    EXPECT_FALSE(remains->m_returnFertility);
    // The loaded copy is not removed through the world, so the test resets its m_ownPtr itself.
    remains->m_ownPtr.reset();
}

TEST(Remains, ABodySavedBeforeNamesLoadsNameless)
{
    RemainsKit kit;
    boost::shared_ptr<Remains> body = kit.Body(2, 5, "Young");
    body->SetDeceasedName("Ada");
    body->m_causeOfDeath = "Starvation";
    // Saved through a pointer to the base class, the same type that is loaded into below, as the
    // archive needs both sides to match.
    const boost::shared_ptr<VGO> saved = body;
    // The first format: the record's number (right after the class header and the object's
    // number) reads 0, and the name at the end is not there.
    std::string record = testing_support::SaveToText(saved);
    const std::string header = "Remains 1 0\n0 1 ";
    // If the header is not found the test stops here, because the index worked out from it would
    // lie outside the text.
    const std::size_t format = record.find(header);
    ASSERT_NE(format, std::string::npos) << record;
    // The header has 16 characters, so size - 2 is index 14, the 1 of "0 1 ", which becomes 0.
    record[format + header.size() - 2] = '0';
    // Text archives write a string as its length and then its characters, so Ada is stored as " 3
    // Ada". The search runs from the back because the name comes last.
    const std::size_t name = record.rfind(" 3 Ada");
    ASSERT_NE(name, std::string::npos) << record;
    // Six characters: two spaces, the digit and three letters. The length must go with the name,
    // or a stray 3 would remain in the record.
    record.erase(name, 6);

    boost::shared_ptr<VGO> loaded;
    testing_support::LoadFromText(record, loaded);
    auto remains = boost::dynamic_pointer_cast<Remains>(loaded);
    ASSERT_TRUE(remains);
    // The name stays empty, while the fields before it still read correctly.
    EXPECT_EQ(remains->GetDeceasedName(), "");
    EXPECT_EQ(remains->m_causeOfDeath, "Starvation");
    EXPECT_EQ(remains->m_ageClass, "Young");
    remains->m_ownPtr.reset();
}
