// The refresh of the view redoes only the quads whose objects changed: whatever changes what a
// quad shows must show at the next refresh all the same.
#include "creatures/CreatureKit.h"
#include "support/PathSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using creatures_test::CreatureKit;

// What an object shows: its quad's image, its quad, its progress bar and, for a two-legged
// creature, its body's layers.
struct Shown {
    std::string image;
    std::vector<sf::Vertex> vertices;

    bool operator==(const Shown& o) const
    {
        const auto same = [](const sf::Vertex& a, const sf::Vertex& b) {
            return a.position == b.position && a.color == b.color && a.texCoords == b.texCoords;
        };
        return image == o.image && vertices.size() == o.vertices.size() &&
               std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), same);
    }
    bool operator!=(const Shown& o) const { return !(*this == o); }
};

Shown ShownOf(GOM& gom, const VGO& object)
{
    Shown shown{gom.m_objVertex.GetQuadImage(object.m_id), {}};
    const auto add = [&](const QuadCorners& quad) {
        shown.vertices.insert(shown.vertices.end(), quad.begin(), quad.end());
    };
    add(gom.m_objVertex.GetQuad(object.m_id));
    add(gom.m_objVertex.GetBarFront(object.m_id));
    add(gom.m_objVertex.GetBarBack(object.m_id));
    for (int layer = 0; layer < 11; ++layer)
        add(gom.m_bodyVertex.GetBodyQuad(object.m_id, layer));
    return shown;
}

// Frames counted down as the ticks count them, the object's other work left out.
void PlayFrames(VGO& object, int frames)
{
    for (int i = 0; i < frames; ++i)
        object.VGO::Update();
}

// The whole map in view, as an unmoving camera over it keeps it.
void RefreshView(CreatureKit& kit)
{
    kit.Gom().UpdateRegion(0, kit.Width(), 0, kit.Height());
}

} // namespace

// The oracle is the full redo of the object that the view's refresh once made of every object
// in view on every tick: after the refresh, redoing the object changes nothing. Each change is
// also seen to change what shows, so that no case passes on an object that shows as it did.
TEST(QuadRefresh, EveryChangeToWhatAnObjectShowsShowsAtTheNextRefresh)
{
    using Step = std::function<void(VGO&, CreatureKit&)>;
    const Step none = [](VGO&, CreatureKit&) {};
    struct Case {
        const char* what;
        bool member; // a tribe member (a body over its quad), else a bead
        Step before; // brings the object to where the change starts, shown
        Step change;
    };
    const Animate lunge({0.f, 0.f}, {12.f, -6.f}, 15.f, {4.f, 4.f});
    const Case cases[] = {
        {"put on another cell", false, none, [](VGO& o, CreatureKit&) { o.SetObjPos(9, 4); }},
        {"moved by a step", false, none, [](VGO& o, CreatureKit&) { o.ChangePos(-1, 1); }},
        {"moved to a neighbouring cell's list", false, none,
         [](VGO& o, CreatureKit&) { o.PlaceOnCell(5, 4, 6, 4); }},
        {"dropped from a container", false,
         [](VGO& o, CreatureKit& kit) {
             o.StoreContainerID(kit.Create("Bag", "Waterskin", 2, 2)->m_id);
         },
         [](VGO& o, CreatureKit&) { o.DropContentAt(7, 3); }},
        {"held by a container", false, none,
         [](VGO& o, CreatureKit& kit) {
             o.StoreContainerID(kit.Create("Bag", "Waterskin", 2, 2)->m_id);
         }},
        {"given another image", false, none,
         [](VGO& o, CreatureKit&) { o.m_sprite.SetImage("TrinketShell"); }},
        {"turned", false, none, [](VGO& o, CreatureKit&) { o.m_sprite.SetFacing(2); }},
        {"tinted", false, none,
         [](VGO& o, CreatureKit&) { o.m_sprite.SetColor(sf::Color(200, 90, 40)); }},
        {"a frame pushed", false, none, [lunge](VGO& o, CreatureKit&) { o.PushAnimate(lunge, 0); }},
        {"its frames played out", false,
         [lunge](VGO& o, CreatureKit&) {
             Animate once = lunge;
             once.m_countdown = 0;
             o.PushAnimate(once, 0);
         },
         [](VGO& o, CreatureKit&) { o.Update(); }},
        {"its frames cleared", false, [lunge](VGO& o, CreatureKit&) { o.PushAnimate(lunge, 0); },
         [](VGO& o, CreatureKit&) { o.ClearAnimateQueue(); }},
        {"water on its cell", false, none,
         [](VGO& o, CreatureKit& kit) {
             kit.Map().m_waterLayer.AddWater(o.GetPos().x, o.GetPos().y, 1);
         }},
        {"deep water on its cell", false, none,
         [](VGO& o, CreatureKit& kit) {
             kit.Map().m_waterLayer.AddWater(o.GetPos().x, o.GetPos().y, 1000);
         }},
        {"a progress bar", false, none,
         [](VGO& o, CreatureKit&) { o.SetProgressBar("ProgressGreen"); }},
        {"falling over dead", false, none,
         [](VGO& o, CreatureKit&) {
             o.Die(1);
             PlayFrames(o, 30); // past the wobble
         }},
        {"another seed (an item's place on its cell)", false, none,
         [](VGO& o, CreatureKit&) { o.SetRandSeed(o.GetRandSeed() + 7); }},
        {"a member put on another cell", true, none,
         [](VGO& o, CreatureKit&) { o.SetObjPos(9, 4); }},
        {"a member hit", true, none,
         [](VGO& o, CreatureKit&) {
             o.m_sprite.AnimateHit(0.f, 0.f);
             PlayFrames(o, 3);
         }},
        {"a member's step under way", true,
         [](VGO& o, CreatureKit&) { testing_support::LayPath(dynamic_cast<Animal&>(o), {4}); },
         [](VGO& o, CreatureKit&) { dynamic_cast<Animal&>(o).m_motor.Update(); }},
    };
    // A sheet of five cells a row, so that the image and the facing show in the texture.
    static const std::map<std::string, int> kSheet{{"TrinketBead", 6}, {"TrinketShell", 7}};
    for (const Case& c : cases) {
        CreatureKit kit;
        kit.Gom().m_objVertex.InitGeometry(sf::Vector2u(400, 400), kSheet, 80, 80);
        boost::shared_ptr<VGO> object;
        if (c.member)
            object = kit.Member(5, 4);
        else
            object = kit.Create("Trinket", "Bead", 5, 4);
        ASSERT_TRUE(object) << c.what;
        c.before(*object, kit);
        RefreshView(kit);
        const Shown before = ShownOf(kit.Gom(), *object);
        c.change(*object, kit);
        RefreshView(kit);
        const Shown after = ShownOf(kit.Gom(), *object);
        EXPECT_NE(after, before) << c.what;
        object->UpdateQuad();
        EXPECT_EQ(ShownOf(kit.Gom(), *object), after) << c.what;
    }
}
