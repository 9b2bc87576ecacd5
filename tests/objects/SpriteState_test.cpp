/*
 * Checks the short animations of objects, first as plain lists of Animate records and then on
 * objects of a test world. Free functions build the records; an object's sprite merges them into
 * the object's queue, Update plays the queue down, and the sprite's Step looks at what is left. A
 * dying object whose queue has run empty is put in the remove queue by Step and disappears when
 * the removals are processed, so the order within a tick is Update, then Step. The other tests
 * cover the cycle of pictures, the facing, and saved records in two layouts.
 */
#include "core/Archive.h"
#include "objects/core/SpriteFrames.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <list>
#include <sstream>

namespace {

// How many object ticks a queue lasts: each record stays countdown + 1 ticks.
int TicksToEmpty(const std::vector<Animate>& frames)
{
    int ticks = 0;
    for (const Animate& frame : frames)
        ticks += frame.m_countdown + 1;
    return ticks;
}

} // namespace

TEST(SpriteState, FallOverWobblesFallsLiesAndShrinks)
{
    const sf::Vector2f own(160.f, 80.f);
    const std::vector<Animate> frames = FallOverFrames(own);
    ASSERT_EQ(frames.size(), 81u);
    // The tilt in degrees for the first 24 records: a small sway to both sides, ending at -6,
    // before the fall begins.
    const float wobble[] = {-3, -1, 0,  1,  2,  2,  2,  2,  2,  1,  0,  0,
                            -2, -3, -5, -6, -7, -8, -8, -8, -8, -8, -7, -6};
    for (int i = 0; i < 24; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_rotation, wobble[i]) << i;
    // Records 24 to 35 are the fall. From 0 to 88 degrees in eleven steps is 8 degrees a step;
    // record 36 then settles at 90.
    EXPECT_FLOAT_EQ(frames[24].m_rotation, 0.f);
    EXPECT_FLOAT_EQ(frames[35].m_rotation, 88.f);
    EXPECT_FLOAT_EQ(frames[36].m_rotation, 90.f);
    EXPECT_EQ(frames[40].m_countdown, 60);
    // Lying flat, the picture shrinks: the inset goes from 0 at record 41 to 39 at record 80, one
    // pixel a record, and the rotation stays at 90.
    EXPECT_EQ(frames[41].m_inset, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(frames[80].m_inset, sf::Vector2f(39.f, 39.f));
    EXPECT_FLOAT_EQ(frames[80].m_rotation, 90.f);
    // 80 records of one tick each, plus record 40, which lies still for 60 + 1 ticks, make 141.
    EXPECT_EQ(TicksToEmpty(frames), 141);
    for (const Animate& frame : frames) {
        EXPECT_EQ(frame.m_pixelPos, own);
        EXPECT_FALSE(frame.m_setImage);
    }
}

TEST(SpriteState, SinkShrinksOverHalfTheTexture)
{
    // The texture size sets the end of the shrinking: half of 80 is 40, and the inset stops one
    // short of it at 39. It starts after record 24, so record 25 has 1 and record 63 has 39, which
    // is then held to the end.
    const std::vector<Animate> frames = SinkFrames({0.f, 0.f}, 80);
    ASSERT_EQ(frames.size(), 80u);
    for (int i = 0; i <= 24; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_inset.x, 0.f) << i;
    for (int i = 25; i <= 63; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_inset.x, static_cast<float>(i - 24)) << i;
    for (int i = 64; i < 80; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_inset.y, 39.f) << i;
    EXPECT_FLOAT_EQ(frames[23].m_rotation, -6.f);
    EXPECT_FLOAT_EQ(frames[79].m_rotation, -6.f);
    // Without a texture size there is nothing to shrink and no record is made, so a dying object
    // can be removed at its next step.
    EXPECT_TRUE(SinkFrames({0.f, 0.f}, 0).empty());
}

TEST(SpriteState, AttackAndHitMergeFrameByFrame)
{
    const sf::Vector2f own(100.f, 100.f);
    // Attacker and target on the same point have no direction between them. The offsets must be
    // plain zeros; dividing by the zero distance would give NaN, which fails this comparison.
    const std::vector<Animate> attack = AttackFrames(own, own);
    ASSERT_EQ(attack.size(), 15u);
    for (const Animate& frame : attack)
        EXPECT_EQ(frame.m_offset, sf::Vector2f(0.f, 0.f));

    const sf::Vector2f other(0.f, 100.f); // to the left: pushed to the right
    const std::vector<Animate> lunge = AttackFrames(own, other);
    const std::vector<Animate> hit = HitFrames(own, other);
    ASSERT_EQ(hit.size(), 40u);
    // The offset grows by half a pixel a record to 5 at record 10, then drops by one a record to 1
    // at record 14. Positive x points away from the other object on the left.
    EXPECT_FLOAT_EQ(lunge[9].m_offset.x, 4.5f);
    EXPECT_FLOAT_EQ(lunge[10].m_offset.x, 5.f);
    EXPECT_FLOAT_EQ(lunge[14].m_offset.x, 1.f);
    // A hit pushes twice as far, 10 pixels at its middle, and comes back by half a pixel a record:
    // 10 - 19 x 0.5 leaves 0.5 at record 39.
    EXPECT_FLOAT_EQ(hit[20].m_offset.x, 10.f);
    EXPECT_FLOAT_EQ(hit[39].m_offset.x, 0.5f);
    // The hop on top of the push. At record 5 the sine is close to 1, so the object is about 10
    // pixels up; y is negative because it grows downwards on screen.
    EXPECT_FLOAT_EQ(hit[5].m_offset.y, -10.f * std::abs(std::sin(5 * 3.142f / 10.f)));

    // Records are added by position. An index already in the queue merges with the record there,
    // one past the end is appended, so two animations run at the same time and not one after the
    // other.
    std::deque<Animate> queue;
    for (std::size_t i = 0; i < lunge.size(); ++i)
        PushAnimateInto(queue, lunge[i], i);
    for (std::size_t i = 0; i < hit.size(); ++i)
        PushAnimateInto(queue, hit[i], i);
    // The first 15 records carry both offsets and the other 25 come from the hit alone, so the
    // queue is as long as the longer animation, not 15 + 40.
    ASSERT_EQ(queue.size(), 40u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(queue[i].m_offset.x, lunge[i].m_offset.x + hit[i].m_offset.x) << i;
    for (std::size_t i = 15; i < 40; ++i)
        EXPECT_EQ(queue[i].m_offset, hit[i].m_offset) << i;
}

TEST(SpriteState, AppearSwirlAndShiver)
{
    const std::vector<Animate> appear = AppearFrames({0.f, 0.f});
    ASSERT_EQ(appear.size(), 40u);
    // The inset runs from 40 down to 1. Full size comes when the queue is empty and the object is
    // drawn without a record.
    EXPECT_EQ(appear[0].m_inset, sf::Vector2f(40.f, 40.f));
    EXPECT_EQ(appear[39].m_inset, sf::Vector2f(1.f, 1.f));

    const std::vector<Animate> swirl = SwirlFrames({0.f, 0.f});
    ASSERT_EQ(swirl.size(), 40u);
    // 40 records over 160 ticks, four ticks each on average.
    EXPECT_EQ(TicksToEmpty(swirl), 160);
    // Compared with a tolerance because the path comes from rounded trigonometry: the x offset
    // starts at 0 and is -10 half way round.
    EXPECT_NEAR(swirl[0].m_offset.x, 0.f, 1e-5);
    EXPECT_NEAR(swirl[20].m_offset.x, -10.f, 1e-3);

    const std::vector<Animate> shiver = ShiverFrames({0.f, 0.f});
    ASSERT_EQ(shiver.size(), 40u);
    EXPECT_NEAR(shiver[1].m_offset.x, 1.f, 1e-5);
    EXPECT_NEAR(shiver[3].m_offset.x, -1.f, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// On an object

using testing_support::CountLines;
using testing_support::SaveAndLoad;
using testing_support::TestWorld;

namespace {

// Lit has three pictures to cycle through, while Still lists a single one and must keep showing
// its default, Torch.
const char* kSpriteSheet = R"(<items>
  <Torch type="obj"><category>Trinket</category>
    <Lit type="obj"><image><default>Torch</default>
      <animate>Torch0</animate><animate>Torch1</animate><animate>Torch2</animate>
    </image></Lit>
    <Still type="obj"><image><default>Torch</default><animate>Torch0</animate></image></Still>
  </Torch>
</items>)";

struct SpriteKit : TestWorld {
    SpriteKit() : TestWorld(TestWorld::ObjectsStart())
    {
        UseSheet(Store().m_itemSheet, Store().m_itemEntries, kSpriteSheet);
    }

    // An object with an empty queue whose periodic work never falls on the ticks used here.
    boost::shared_ptr<VGO> Make(const std::string& name = "Still")
    {
        boost::shared_ptr<VGO> object = Create("Torch", name, 3, 3);
        // A new object starts with its appearance in the queue. Cleared, the queue holds only what
        // a test adds, and its size can be compared exactly.
        object->ClearAnimateQueue();
        object->SetRandSeed(1);
        return object;
    }

    // Tells whether an object is waiting for removal; it remains in the registry until the
    // removals are processed.
    bool Queued(int id) const
    {
        return std::find(Gom().m_removeQueue.begin(), Gom().m_removeQueue.end(), id) !=
               Gom().m_removeQueue.end();
    }
};

// The format-0 record: no current image.
struct OldSprite {
    std::string image;
    int frame = 0;
    int facing = 0;
    bool dying = false;
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        // Written first, so that the loader can tell the layouts apart. The fields after it have
        // no names in the record, so their order here is the old layout and must not change.
        int format = 0;
        ar& format& image& frame& facing& dying;
    }
};

} // namespace

TEST(SpriteState, FramesCycleEveryFourTicksAtTheObjectsPhase)
{
    SpriteKit kit;
    const std::vector<std::string> frames = {"Torch0", "Torch1", "Torch2"};
    boost::shared_ptr<VGO> lit = kit.Make("Lit");
    lit->SetRandSeed(2); // steps on ticks 2, 6, 10, ...
    boost::shared_ptr<VGO> still = kit.Make("Still");
    std::vector<std::string> seen;
    // The picture is noted before the clock moves on, so place t in the list is what was shown at
    // tick t.
    for (int tick = 0; tick < 12; ++tick) {
        kit.Gom().AnimateSprites();
        seen.push_back(lit->m_sprite.GetImage());
        EXPECT_EQ(still->m_sprite.GetImage(), "Torch");
        kit.Clock().Tick();
    }
    EXPECT_EQ(seen[0], "Torch");
    EXPECT_EQ(seen[1], "Torch");
    // Gives the place of a picture among the three, or 3 if it is none of them, which the
    // assertion below rules out.
    const auto at = [&](int tick) {
        return std::find(frames.begin(), frames.end(), seen[tick]) - frames.begin();
    };
    ASSERT_LT(at(2), 3);
    for (int tick = 3; tick < 6; ++tick)
        EXPECT_EQ(seen[tick], seen[2]);
    // The first picture of the cycle is left open, so later ones are checked relative to it: after
    // place 2 comes (2 + 1) % 3 = 0.
    EXPECT_EQ(at(6), (at(2) + 1) % 3);
    EXPECT_EQ(at(10), (at(2) + 2) % 3);
}

TEST(SpriteState, DeathKindsAndTheirRemoval)
{
    SpriteKit kit;
    boost::shared_ptr<VGO> fallen = kit.Make();
    fallen->Die(1);
    EXPECT_EQ(fallen->GetAnimateQueue().size(), 81u);
    // The fall lasts 141 ticks. After 140 rounds one record is left and nothing may be queued; the
    // next Update empties the queue, and only the Step after it asks for the removal.
    for (int tick = 0; tick < 140; ++tick) {
        fallen->Update();
        fallen->m_sprite.Step();
    }
    EXPECT_FALSE(kit.Queued(fallen->m_id));
    fallen->Update();
    EXPECT_TRUE(fallen->IsAnimateQueueEmpty());
    fallen->m_sprite.Step();
    EXPECT_TRUE(kit.Queued(fallen->m_id));

    // No animation (kind 0, a sink without a texture, an unknown kind): gone at the next step.
    for (int kind : {0, 2, 7}) {
        kit.ClearLog();
        boost::shared_ptr<VGO> object = kit.Make();
        object->Die(kind);
        EXPECT_TRUE(object->m_sprite.IsDying());
        EXPECT_TRUE(object->IsAnimateQueueEmpty());
        object->m_sprite.Step();
        EXPECT_TRUE(kit.Queued(object->m_id)) << kind;
        EXPECT_EQ(CountLines(kit.Log(), "WARNING: Death animation not covered: " +
                                            std::to_string(object->m_id)),
                  kind == 7 ? 1 : 0);
    }
    // The pointer kept by the test still holds the fallen object, so its id can be read, but the
    // registry no longer finds it.
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(fallen->m_id));
}

TEST(SpriteState, AttackAndHitOnOneObjectAddUp)
{
    SpriteKit kit;
    boost::shared_ptr<VGO> object = kit.Make();
    const sf::Vector2f own = object->GetPixelPos();
    // Aimed at its own position, the attack adds 15 records without any offset. The hit from 80
    // pixels to the left merges into them, so the final queue must equal the pure hit, record by
    // record.
    object->m_sprite.AnimateAttack(own.x, own.y);
    ASSERT_EQ(object->GetAnimateQueue().size(), 15u);
    for (const Animate& frame : object->GetAnimateQueue())
        EXPECT_EQ(frame.m_offset, sf::Vector2f(0.f, 0.f));
    object->m_sprite.AnimateHit(own.x - 80.f, own.y);
    const std::list<Animate> queue = object->GetAnimateQueue();
    ASSERT_EQ(queue.size(), 40u);
    const std::vector<Animate> hit = HitFrames(own, own - sf::Vector2f(80.f, 0.f));
    auto it = queue.begin();
    for (std::size_t i = 0; i < 40; ++i, ++it)
        EXPECT_EQ(it->m_offset, hit[i].m_offset) << i;

    // The object was made at (3, 3). Facing towards 3, its own place, keeps the old value; 5, to
    // the right, gives 0, and 1, to the left, gives 2.
    object->m_sprite.SetFacing(2);
    object->m_sprite.FaceTowards(3);
    EXPECT_EQ(object->m_sprite.GetFacing(), 2);
    object->m_sprite.FaceTowards(5);
    EXPECT_EQ(object->m_sprite.GetFacing(), 0);
    object->m_sprite.FaceTowards(1);
    EXPECT_EQ(object->m_sprite.GetFacing(), 2);
}

TEST(SpriteState, RecordsOfBothFormatsLoad)
{
    SpriteKit kit;
    boost::shared_ptr<VGO> object = kit.Make();
    object->m_sprite.SetFacing(2);
    // Kind 0 sets the dying flag without adding an animation, so the record has a flag other than
    // the default to carry over.
    object->m_sprite.StartDeath(0);
    VGOSprite loaded;
    SaveAndLoad(object->m_sprite, loaded);
    EXPECT_EQ(loaded.GetImage(), "Torch");
    EXPECT_EQ(loaded.GetDefaultImage(), "Torch");
    EXPECT_EQ(loaded.GetFacing(), 2);
    EXPECT_TRUE(loaded.IsDying());

    struct Case {
        int facing;
        int loadedFacing;
    };
    // A facing of 2 is accepted in silence, while 5 is replaced by 0 with one message in the log.
    for (const Case& c : {Case{2, 2}, Case{5, 0}}) {
        kit.ClearLog();
        const OldSprite record{"Torch", 7, c.facing, true};
        VGOSprite fromOld;
        SaveAndLoad(record, fromOld);
        // The old layout has one picture only, which becomes the default one; the current picture
        // stays empty after loading.
        EXPECT_EQ(fromOld.GetImage(), "");
        EXPECT_EQ(fromOld.GetDefaultImage(), "Torch");
        EXPECT_EQ(fromOld.GetFacing(), c.loadedFacing);
        EXPECT_TRUE(fromOld.IsDying());
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: Sprite facing out of range"),
                  c.facing == 5 ? 1 : 0);
    }
}
