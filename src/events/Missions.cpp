// The missions and tribe requests of the achievements manager: which are offered twice a day,
// how each is built, and the offers' lives until accepted, declined or expired.

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/HomoTribe.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMissionsPerDay = 2;
constexpr int kMostOpen = 5; // with this many objectives and offers, none is offered
// The chance for each mission with at most one objective or offer open; with more open it is
// raised to their number.
constexpr float kOfferChance = 0.25f;
constexpr int kFewFoodItems = 5;
// Added to the food already held, so the mission asks for a real gain whatever the stock is.
constexpr int kFoodMissionExtra = 20;
constexpr int kOfferDays = 3;
constexpr int kMissionTier = 1;

// What the twice-daily choice needs of the player's tribe, read before the lock is taken.
struct TribeFigures {
    int food = 0;
    int prosperity = 0;
    int influence = 0;
    int huts = 0;
};

TribeFigures ReadTribe(UserTribe& tribe)
{
    return {tribe.CountFoodItems(), tribe.GetProsperity(), tribe.GetInfluenceArea(),
            tribe.m_tracker.GetCount(ObjType::eHome)};
}

} // namespace

// Rolls for each kind of mission separately, so one pass may offer several or none. The counter,
// object manager, user tribe and random generator are used without a null test and must be set
// before the first call.
void AchieveMg::UpdateMissions()
{
    // Tested first, so the counting and the tribe figures below cost nothing on other ticks.
    if (!m_enginePtrs.m_counter->IsDayFractionTick(kMissionsPerDay))
        return;
    if (m_enginePtrs.m_ui != nullptr && m_enginePtrs.m_ui->IsTutorialStepPending("TutEnd"))
        return;
    int open = 0;
    {
        Lock lock(m_achieveMutex);
        open = static_cast<int>(m_objectives.size() + m_offers.size());
    }
    if (open >= kMostOpen)
        return;
    // The power shrinks the chance quickly: 0.25 with one open, 0.0625 with two, about 0.016 with
    // three. With none open it would give 1, a certain offer, hence the separate case.
    const float p = open == 0 ? kOfferChance : std::pow(kOfferChance, static_cast<float>(open));
    const TribeFigures tribe = ReadTribe(*m_enginePtrs.m_gom->m_tribeM.m_userTribe);
    RandUnit& rand = m_enginePtrs.m_randGen->m_extraRand;
    // The pending test comes first, so a mission already pending uses up no random number. The
    // chance is fixed for the whole pass: an offer made earlier in it does not lower the later
    // ones.
    const auto due = [&](const std::string& key) {
        return !IsMissionPending(key) && rand.Chance(p);
    };
    // With 3 food items the target is 23. With 5 or more there is no roll at all.
    if (tribe.food < kFewFoodItems && due("MissionFoodSecurity"))
        OfferFoodSecurityMission(tribe.food + kFoodMissionExtra);
    if (due("MissionBurnCarcass"))
        OfferBurnMission("MissionBurnCarcass", ObjType::eCarcass, 1);
    // Integer division: a prosperity of 100 asks for 3.
    if (due("MissionAntiNature"))
        OfferCraftMission("MissionAntiNature", ObjType::eWood, tribe.prosperity / 30);
    // A quarter more than the present area, fraction dropped: 40 becomes 50 and 10 becomes 12.
    if (due("MissionExpandInfluence"))
        OfferExpandInfluenceMission("MissionExpandInfluence",
                                    static_cast<int>(tribe.influence * 1.25f));
    if (due("MissionBuildHut"))
        OfferBuildHutMission("MissionBuildHut", tribe.huts + 1);
    // The added 1 keeps the target above zero for a prosperity under 1000; 2500 gives 3.
    if (due("MissionGreatHunt"))
        OfferGreatHuntMission("MissionGreatHunt", tribe.prosperity / 1000 + 1);
    if (due("MissionCollectTrinkets"))
        OfferCraftMission("MissionCollectTrinkets", ObjType::eTrinket, tribe.prosperity / 100);
}

bool AchieveMg::IsMissionPending(const std::string& key) const
{
    return IsObjectivePending(key);
}

// The common path of the missions with a single target number: build the event, fill its tags,
// give the achievement its name and text, then hand both to AddTribeRequest. `heShe` has an effect
// only together with `named`.
void AchieveMg::OfferCountMission(const std::string& key, Achievement achievement, bool named,
                                  bool heShe, const std::string& tag, int target)
{
    EventGeneric event = m_enginePtrs.m_eventsM->MakeMissionEvent(key);
    if (named) {
        // Overrides the flag from the data. While an event with this key is stored, AddEvent
        // brings its notification to the front instead of storing a second one.
        event.m_unique = true;
        GOM& gom = *m_enginePtrs.m_gom;
        const boost::shared_ptr<VGO> member =
            gom.GetObject(gom.m_tribeM.m_userTribe->GetRandomMember());
        // Without a member the offer is still made, and its name and pronoun tags stay unfilled.
        if (member) {
            event.ReplaceInText("name", member->GetName());
            const auto* animal = dynamic_cast<const Animal*>(member.get());
            // A member that is not an Animal falls into the "She" case, as does one that is not
            // male.
            if (heShe)
                event.ReplaceInText("HeShe", animal != nullptr && animal->IsMale() ? "He" : "She");
        } else {
            Log("ALERT: no random zunian found");
        }
    }
    event.ReplaceInSubText(1, tag, IntToString(target));
    achievement.SetName(key);
    // Taken after the replacements, so the objective names the same member as the event.
    achievement.SetText2(event.m_mainText);
    AddTribeRequest(achievement, event, kMissionTier);
}

namespace {

std::string CategoryName(const EnginePtrs& ptrs, ObjType::Type category)
{
    return ptrs.m_gom->GetCatalogue().GetTypeTable().TypeToString(category);
}

} // namespace

// The target is a total that includes food already held, which is why the caller adds the current
// stock to it.
void AchieveMg::OfferFoodSecurityMission(int target)
{
    OfferCountMission(
        "MissionFoodSecurity",
        Achievement::MakeCategoryCount(ObjType::eEdible, AchievementType::eOwnedItems, target, ""),
        true, false, "amount", target);
}

void AchieveMg::OfferBurnMission(const std::string& key, ObjType::Type category, int target)
{
    OfferCountMission(
        key,
        Achievement::MakeCategoryCount(category, AchievementType::eSacrificed, target,
                                       "Burn " + CategoryName(m_enginePtrs, category)),
        true, true, "amount", target);
}

void AchieveMg::OfferCraftMission(const std::string& key, ObjType::Type category, int target)
{
    OfferCountMission(
        key,
        Achievement::MakeCategoryCount(category, AchievementType::eProduced, target,
                                       "Craft " + CategoryName(m_enginePtrs, category)),
        true, true, "amount", target);
}

// Not a named mission, so the event keeps the unique flag its data gives it.
void AchieveMg::OfferExpandInfluenceMission(const std::string& key, int target)
{
    OfferCountMission(key, Achievement::MakeInfluence(target), false, false, "hexes", target);
}

void AchieveMg::OfferBuildHutMission(const std::string& key, int target)
{
    OfferCountMission(key,
                      Achievement::MakeConstruct(ObjType::eHome, target,
                                                 CategoryName(m_enginePtrs, ObjType::eHome)),
                      false, false, "num", target);
}

void AchieveMg::OfferGreatHuntMission(const std::string& key, int target)
{
    OfferCountMission(
        key, Achievement::MakeCategoryCount(ObjType::eMammal, AchievementType::eKilled, target, ""),
        false, false, "num", target);
}

// Does not use OfferCountMission because the tribe's name goes into both texts. An unknown tribe,
// or one not yet well known, gets a log line and no offer.
void AchieveMg::OfferGiftMission(const std::string& key, int tribeID, int value)
{
    const boost::shared_ptr<HomoTribe> tribe =
        m_enginePtrs.m_gom->m_tribeM.GetForeignTribe(tribeID);
    if (!tribe || !tribe->IsWellKnown()) {
        Log("WARNING: Creating gift mission but cannot conduct trade");
        return;
    }
    EventGeneric event = m_enginePtrs.m_eventsM->MakeMissionEvent(key);
    event.ReplaceInText("tribe", tribe->GetName());
    event.ReplaceInSubText(1, "tribe", tribe->GetName());
    event.ReplaceInSubText(1, "value", IntToString(value));
    Achievement achievement = Achievement::MakeGift(tribeID, value, tribe->GetName() + " gift");
    achievement.SetName(key);
    achievement.SetText2(event.m_mainText);
    AddTribeRequest(achievement, event, kMissionTier);
}

// Turns a finished achievement and event into an open offer. The achievement is taken by reference
// and receives its id here, while the event is a private copy, so the changes below do not reach
// the caller.
void AchieveMg::AddTribeRequest(Achievement& achievement, EventGeneric event, int rewardTier)
{
    {
        Lock lock(m_achieveMutex);
        // An achievement whose id is already among the offers is dropped before any event is
        // posted.
        for (const Objective& offer : m_offers) {
            if (offer.m_achievement.m_id == achievement.m_id)
                return;
        }
        AssignObjectiveID(achievement);
    }
    // Kind and colour must be set before AddEvent, which stores a copy and sends another to the
    // HUD. The yellow replaces the red of a mission event.
    event.SetKind(1);
    event.SetColour("Yellow");
    // Called with the achievements lock released, and before the offer is built, so that the
    // offer's copy of the event carries the issued id.
    m_enginePtrs.m_eventsM->AddEvent(event);
    Objective offer(achievement, event, rewardTier);
    // At 7200 ticks a day, for example, the offer would stay open for 21600 ticks.
    offer.SetTimeLeft(kOfferDays * m_enginePtrs.m_counter->GetTicksPerDay());
    {
        Lock lock(m_achieveMutex);
        m_offers.push_back(offer);
    }
    PostToHud([](UIRequestTarget& hud) { hud.SetManageButtonAlert("UIMTaskPanel", true); });
    UI* ui = m_enginePtrs.m_ui;
    if (ui != nullptr && ui->IsTutorialStepPending("TutTribeRequests"))
        ui->MakeTutorialEvent("TutTribeRequests");
}

void AchieveMg::TickOffers()
{
    Lock lock(m_achieveMutex);
    for (auto it = m_offers.begin(); it != m_offers.end();) {
        // Tested before the count goes down: an offer with 1 tick left drops to 0 in this call and
        // is erased in the next. It goes without a HUD request.
        if (it->m_timeLeft <= 0) {
            it = m_offers.erase(it);
            continue;
        }
        it->AddTimeLeft(-1);
        ++it;
    }
}

void AchieveMg::AcceptOffer(int id)
{
    Objective accepted;
    {
        // Moved in one step: an offer is never both open and accepted.
        Lock lock(m_achieveMutex);
        const auto it = std::find_if(m_offers.begin(), m_offers.end(), [id](const Objective& o) {
            return o.m_achievement.m_id == id;
        });
        if (it == m_offers.end()) {
            Log("ERROR: Possible achievement not found with ID", id);
            return;
        }
        // Built from the three parts instead of copying the offer, so the time left to accept is
        // not carried into the objective. It must come before the removal, which invalidates `it`.
        accepted = Objective(it->m_achievement, it->m_event, it->m_rewardTier);
        m_offers.remove_if([id](const Objective& offer) { return offer.m_achievement.m_id == id; });
        m_objectives.push_back(accepted);
    }
    // Works on the local copy, so neither the text nor the HUD request needs the lock.
    const std::string text = LineText(accepted);
    PostToHud([id, text](UIRequestTarget& hud) { hud.AddAchievementButton(id, text); });
}

// An unknown id is ignored without a log line, unlike in AcceptOffer.
void AchieveMg::RemoveOffer(int id)
{
    Lock lock(m_achieveMutex);
    m_offers.remove_if([id](const Objective& offer) { return offer.m_achievement.m_id == id; });
}

Objective AchieveMg::GetOfferByID(int id) const
{
    {
        Lock lock(m_achieveMutex);
        for (const Objective& offer : m_offers) {
            if (offer.m_achievement.m_id == id)
                return offer;
        }
    }
    Log("ERROR: Possible achievement not found with ID", id);
    // The default record stands for "not found", for instance when an offer has expired since the
    // caller got its id.
    return Objective();
}

std::list<Objective> AchieveMg::GetOffers() const
{
    Lock lock(m_achieveMutex);
    return m_offers;
}
