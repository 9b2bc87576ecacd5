// The player's combat mode: which members are selected, the commands that queue their orders,
// and the logic pass that moves the markers and arrows and plays the battle music.

#include "CreatureKit.h"

#include "core/HexGeometry.h"
#include "events/Objective.h"
#include "shell/SoundVoice.h"

#include <gtest/gtest.h>

#include <memory>

using namespace creatures_test;

namespace {

// Music voices that count the tracks started; they play nothing.
class MusicRecorder : public VoiceFactory {
public:
    // Keeps nothing but its status: Play and Stop set it at once, so a started track counts as
    // playing until something stops it, and no sound device is needed.
    class Voice : public SoundVoice {
    public:
        void Play() override { m_status = Status::ePlaying; }
        void Stop() override { m_status = Status::eStopped; }
        Status GetStatus() const override { return m_status; }
        float GetVolume() const override { return 0.f; }
        void SetVolume(float) override {}
        void SetLoop(bool) override {}

    private:
        Status m_status = Status::eStopped;
    };
    std::unique_ptr<SoundVoice> MakeEffect(const sf::SoundBuffer&) override
    {
        return std::make_unique<Voice>();
    }
    std::unique_ptr<SoundVoice> MakeMusic(const std::string&) override
    {
        // Only music voices are counted, so a new voice means a track was started again and not
        // just kept. Effects leave the count alone.
        ++*m_started;
        return std::make_unique<Voice>();
    }
    // Shared, so that a test can still read the count after the factory itself has been moved into
    // an Audio.
    std::shared_ptr<int> m_started = std::make_shared<int>(0);
};

struct SelectionKit : CreatureKit {
    CombatSelection& Selection() { return Gom().m_combatSelection; }
};

} // namespace

TEST(CombatModeSelection, SelectionTakesRegisteredObjectsAndAllowsDuplicates)
{
    SelectionKit kit;
    CombatSelection& selection = kit.Selection();
    boost::shared_ptr<Human> member = kit.Member(3, 2);
    // Zero, a negative id and an id that no object has are each refused without leaving an entry.
    selection.Select(0);
    selection.Select(-4);
    selection.Select(99999);
    EXPECT_TRUE(selection.GetSelectedIDs().empty());

    // The same id given twice makes two entries, and each entry has its own marker.
    selection.Reselect({member->m_id, member->m_id});
    EXPECT_EQ(selection.GetSelectedIDs(), (std::list<int>{member->m_id, member->m_id}));
    ASSERT_EQ(selection.GetMarkers().size(), 2u);
    EXPECT_EQ(selection.GetMarkers().front().getPosition(), TileToPixel(3, 2));
    EXPECT_TRUE(selection.IsSelected(member->m_id));
    // One call takes out both entries of the id, not just the first.
    selection.Deselect(member->m_id);
    EXPECT_TRUE(selection.GetSelectedIDs().empty());
    EXPECT_FALSE(selection.IsSelected(member->m_id));

    // Members on cells, cell by cell; the bear is none, and a cell off the map holds none.
    boost::shared_ptr<Human> second = kit.Member(5, 4);
    // Shares the cell (3, 2) with the first member, so that cell yields two ids below, in the
    // order the members were made.
    boost::shared_ptr<Human> third = kit.Member(3, 2);
    kit.Make("Bear", "Brown", 5, 4);
    EXPECT_EQ(selection.GetHumansOnCells({{5, 4}, {40, 2}, {3, 2}, {0, 0}}),
              (std::vector<int>{second->m_id, member->m_id, third->m_id}));
}

TEST(CombatModeSelection, TheRandomPickIsTheDrawnRegisteredEntry)
{
    SelectionKit kit;
    CombatSelection& selection = kit.Selection();
    // With nothing selected there is no entry to draw, so the result is -1 whatever the draw.
    EXPECT_EQ(selection.GetRandomSelected(7), -1);
    boost::shared_ptr<Human> first = kit.Member(3, 2);
    boost::shared_ptr<Human> second = kit.Member(4, 2);
    selection.Select(first->m_id);
    // With one entry every draw leads to it, as any number mod 1 is 0.
    for (int draw : {1, 2, 120000})
        EXPECT_EQ(selection.GetRandomSelected(draw), first->m_id);
    selection.Select(second->m_id);
    EXPECT_EQ(selection.GetRandomSelected(4), first->m_id); // 4 mod 2, oldest first
    EXPECT_EQ(selection.GetRandomSelected(5), second->m_id);
    // The removed member's entry still counts in the draw: 5 mod 2 is 1, which lands on it and
    // gives -1. Were the entry left out, 5 mod 1 would give the first member instead.
    kit.Gom().RemoveObject(second->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_EQ(selection.GetRandomSelected(5), -1);
    EXPECT_EQ(selection.GetSelectedIDs().size(), 2u); // kept until taken out
}

TEST(CombatModeSelection, CommandsReachEveryRegisteredMemberOnly)
{
    SelectionKit kit;
    CombatSelection& selection = kit.Selection();
    boost::shared_ptr<Human> first = kit.Member(3, 2);
    boost::shared_ptr<Human> second = kit.Member(4, 2);
    boost::shared_ptr<Human> gone = kit.Member(5, 2);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 8, 5);
    // A second bear under another name: it is the opponent the members are already fighting, while
    // the brown bear is both a selected non-member and the later attack target.
    boost::shared_ptr<Mammal> wolf = kit.Make("Bear", "Black", 9, 5);
    Achievement step;
    step.m_type = AchievementType::eCombatAction;
    step.m_name = "TutCombatAttack";
    // The objective has to be in place before the attack is ordered, or there would be no step to
    // complete.
    kit.Achievements().AddObjective(step, EventGeneric());
    // Four entries, of which two may take orders: the bear is no tribe member, and the third
    // entry's object is removed just below while its id stays selected.
    selection.Reselect({first->m_id, bear->m_id, gone->m_id, second->m_id});
    kit.Gom().RemoveObject(gone->m_id);
    kit.Gom().ProcessRemovals();

    // Moving drops the ordered target and the engagement first.
    first->m_fight.Engage(wolf->m_id);
    first->m_fight.SetOrderedTarget(wolf->m_id);
    selection.OrderMove(6, 3);
    EXPECT_FALSE(first->m_fight.HasTarget());
    EXPECT_EQ(first->m_fight.GetOrderedTarget(), -1);
    // The engagement is undone on both sides: the member has no target and the opponent no longer
    // lists it as an attacker.
    EXPECT_TRUE(wolf->m_fight.GetAttackers().empty());
    EXPECT_TRUE(bear->m_fight.GetAttackers().empty()); // not a member: skipped

    // Attacking leaves engagements alone; its tutorial step completes on the logic thread.
    second->m_fight.Engage(wolf->m_id);
    selection.OrderAttack(bear);
    EXPECT_EQ(second->m_fight.GetTargetID(), wolf->m_id);
    // Both queues hold the move first and then the cell the bear stands on, with the bear's id
    // kept as the target.
    for (const boost::shared_ptr<Human>& member : {first, second}) {
        EXPECT_EQ(member->m_dCombatMod.GetOrders(), (std::list<sf::Vector2i>{{6, 3}, {8, 5}}));
        EXPECT_EQ(member->m_dCombatMod.GetTargetID(), bear->m_id);
    }
    EXPECT_TRUE(gone->m_dCombatMod.GetOrders().empty());
    // The completion is not expected straight after the order but after this logic pass, so the
    // check has to follow it.
    kit.Gom().ProcessRemovals();
    EXPECT_GT(kit.Achievements().GetObjectives().front().m_achievement.m_completed, 0);

    // Takes one order from the end of each member's queue. Here that is the attack, so the move to
    // (6, 3) is left and the target goes back to 0.
    selection.UndoLastOrder();
    EXPECT_EQ(first->m_dCombatMod.GetOrders(), (std::list<sf::Vector2i>{{6, 3}}));
    EXPECT_EQ(second->m_dCombatMod.GetTargetID(), 0);
    selection.CancelOrders();
    EXPECT_FALSE(first->m_dCombatMod.HasOrders());
    EXPECT_FALSE(second->m_dCombatMod.HasOrders());
}

TEST(CombatModeSelection, TheLogicPassMovesMarkersAndArrowsAndPlaysTheBattleMusic)
{
    SelectionKit kit;
    auto recorder = std::make_unique<MusicRecorder>();
    // Taken before the move on the next line, after which recorder is null.
    const std::shared_ptr<int> started = recorder->m_started;
    Audio audio(std::move(recorder));
    EnginePtrs ptrs = kit.Ptrs();
    ptrs.m_audio = &audio;
    // Separate from the kit's own selection and set up with the recording audio, so the music it
    // starts can be counted.
    CombatSelection selection;
    selection.InitPtrs(ptrs);

    boost::shared_ptr<Human> chosen = kit.Member(3, 2);
    boost::shared_ptr<Human> other = kit.Member(6, 2); // not selected, yet its arrows follow
    other->m_dCombatMod.AddMoveOrder(8, 4);
    selection.Select(chosen->m_id);
    // Both move after the marker and the arrow were made, so only the pass below can bring these
    // to the new positions.
    chosen->SetObjPos(4, 3);
    other->SetObjPos(7, 3);

    // The menu's music stops at a running game's first pass; the mode starts the battle music
    // once and keeps it, paused or not, and stops it when it ends.
    audio.PlayMusic("musicMainTheme");
    selection.Update();
    EXPECT_EQ(audio.GetCurrentTrack(), "");
    EXPECT_EQ(selection.GetMarkers().front().getPosition(), chosen->GetAnimate().GetDrawPos());
    EXPECT_EQ(other->m_dCombatMod.GetArrows().front().GetOrigin(),
              other->GetAnimate().GetDrawPos());
    selection.SetActive(true);
    EXPECT_TRUE(selection.IsActive());
    // Read after the menu track has been started, so that two passes in combat mode must add
    // exactly one.
    const int before = *started;
    selection.Update();
    selection.Update();
    EXPECT_EQ(audio.GetCurrentTrack(), "musicBattle");
    EXPECT_EQ(*started, before + 1);
    selection.SetActive(false);
    selection.Update();
    EXPECT_EQ(audio.GetCurrentTrack(), "");

    // The mode as the tribe members read it.
    EXPECT_FALSE(chosen->IsDirectCombatActive());
    // Members read the mode from the kit's selection, so it is switched on there and not on the
    // local one.
    kit.Selection().SetActive(true);
    EXPECT_TRUE(chosen->IsDirectCombatActive());
}

TEST(CombatModeSelection, ALoadedGameStartsWithTheModeOffAndNothingSelected)
{
    SelectionKit kit;
    boost::shared_ptr<Human> member = kit.Member(3, 2);
    member->m_dCombatMod.AddMoveOrder(5, 2);
    kit.Selection().SetActive(true);
    kit.Selection().Select(member->m_id);
    // The id is kept because the test's pointer is dropped before the reload; the member is looked
    // up again by it afterwards.
    const int id = member->m_id;
    member.reset();
    // Loads into the same Gom() whose selection is active and holds an entry, so both must be
    // cleared by the load itself.
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    EXPECT_FALSE(kit.Selection().IsActive());
    EXPECT_TRUE(kit.Selection().GetSelectedIDs().empty());
    auto back = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_dCombatMod.HasOrders()); // still worked by its goal
}
