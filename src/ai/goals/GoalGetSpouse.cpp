/*
 * Forms a family for a human creature in one step. Activate looks for a candidate in the player's
 * tribe, adds a note, has the owner form the family and announces it; with no candidate it does
 * nothing. It queues no subgoals, so Process has nothing further to carry out. Terminate also
 * undoes chat pairings, which this goal does not make itself.
 */
#include "ai/goals/GoalGetSpouse.h"

#include "ai/goals/GoalChat.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "creatures/Animal.h"
#include "events/EventsM.h"
#include "events/News.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <boost/serialization/base_object.hpp>

#include <string>

namespace {
constexpr int kNewsTicks = 480;
} // namespace

GoalGetSpouse::GoalGetSpouse()
{
    m_type = GoalType::eGetSpouse;
}

GoalGetSpouse::GoalGetSpouse(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eGetSpouse;
}

void GoalGetSpouse::Activate()
{
    Log("Activate GoalGetSpouse", m_owner->GetPosText());
    m_status = eActive;
    // Only the category is tested. The owner's own age and marriage are taken as given, and
    // FindCandidate just compares the sexes.
    if (m_owner->m_category != ObjType::eHuman)
        return;
    const boost::shared_ptr<Animal> candidate = FindCandidate();
    if (!candidate)
        return;
    // Built once, because the note, the popup and the timeline all carry the same sentence.
    const std::string message =
        candidate->GetName() + " and " + m_owner->GetName() + " have formed a new family";
    m_owner->AddNote("Forming new family", message);
    m_owner->FormFamily(candidate->m_id);
    AnnounceFamily(message);
}

boost::shared_ptr<Animal> GoalGetSpouse::FindCandidate() const
{
    // The player's tribe is searched whichever tribe the owner belongs to.
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    if (!tribe)
        return nullptr;
    // The first match in list order wins, not the nearest or a random one. The owner needs no test
    // of its own, since the comparison of sexes rules it out. A spouse id below 1 counts as
    // unmarried.
    for (const boost::shared_ptr<VGO>& object : tribe->GetMemberObjects()) {
        const auto member = boost::dynamic_pointer_cast<Animal>(object);
        if (member && member->GetSpouse(false) < 1 && member->IsMale() != m_owner->IsMale() &&
            member->m_age.IsAdult())
            return member;
    }
    return nullptr;
}

void GoalGetSpouse::AnnounceFamily(const std::string& message) const
{
    News news;
    // The owner's id keeps the popups of different creatures apart: 17 gives "17NewSpouse".
    news.SetName(std::to_string(m_owner->m_id) + "NewSpouse");
    news.SetCountdown(kNewsTicks);
    news.SetText(message);
    news.m_pos = m_owner->GetPos();
    m_owner->ShowNotification(news);
    // Without an events manager only the timeline entry is left out; the popup has already been
    // shown.
    if (EventsM* events = m_owner->GetEventsM())
        events->m_timeline.Append(
            TimelineEvent(m_owner->m_enginePtrs.m_counter->GetDay(), message));
}

int GoalGetSpouse::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalGetSpouse::Terminate()
{
    UnpairChatPartners(*m_owner);
    m_status = eCompleted;
}

template <class Archive> void GoalGetSpouse::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        // The candidate and the message live only within Activate, so this goal has no fields of
        // its own to save.
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eGetSpouse);
    });
}

template void GoalGetSpouse::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalGetSpouse::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalGetSpouse)
