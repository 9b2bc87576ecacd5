/*
 * Keeps the owner talking to the creature its m_partnerID names and acts on the topic when enough
 * ticks have passed. Activate and Process both look the partner up by id and test that it is
 * adjacent, so a partner that leaves or vanishes is noticed on the next pass. Process sends one
 * message per counted tick and calls EndTopic at the limit, which ends the goal or starts the
 * count again.
 */
#include "ai/goals/GoalChat.h"

#include "core/Counter.h"
#include "core/IntRange.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "core/Telegram.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

namespace {
constexpr int kChatTicks = 300;
const char* const kMakeBaby = "Make Baby";
} // namespace

GoalChat::GoalChat()
{
    m_type = GoalType::eChat;
}

GoalChat::GoalChat(const boost::shared_ptr<Animal>& owner, const std::string& topic)
    : Goal(owner), m_topic(topic)
{
    m_type = GoalType::eChat;
}

boost::shared_ptr<Animal> GoalChat::FindPartner() const
{
    return boost::dynamic_pointer_cast<Animal>(m_owner->GetGOM()->GetObject(m_owner->m_partnerID));
}

bool GoalChat::IsNextToOwner(const boost::shared_ptr<Animal>& partner) const
{
    const sf::Vector2i cell = m_owner->GetPos();
    return m_owner->GetLocalMap()->IsVGOAdj(partner, cell.x, cell.y, false);
}

void GoalChat::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Animal> partner = FindPartner();
    // Set before the partner is looked up, so the bar also shows while the owner waits for a
    // missing one.
    m_owner->SetProgressBar("ProgressBlue");
    if (!partner)
        return;
    if (!IsNextToOwner(partner))
        Terminate();
    m_chatTicks = 0;
}

int GoalChat::Process()
{
    ActivateIfInactive();
    if (m_owner->m_category != ObjType::eHuman) {
        Log("ALERT: Mammals can't chat yet");
        return m_status;
    }
    const boost::shared_ptr<Animal> partner = FindPartner();
    if (!partner)
        return m_status; // waits
    if (!IsNextToOwner(partner)) {
        Terminate();
        return m_status;
    }
    // Sent before the tick is counted, so the pass that ends the topic still tells the partner.
    m_owner->GetGOM()->m_messenger.Dispatch(m_owner->m_enginePtrs.m_counter->FutureTick(0),
                                            m_owner->m_id, partner->m_id, MsgType::eChat);
    m_chatTicks = AddWithinInt(m_chatTicks, 1);
    // Integer division maps 300 ticks to 100 percent: 299 / 3 gives 99 and 300 / 3 gives 100. The
    // divisor has to change along with kChatTicks.
    m_owner->SetProgress(static_cast<float>(m_chatTicks / 3));
    if (m_chatTicks >= kChatTicks)
        EndTopic();
    return m_status;
}

void GoalChat::EndTopic()
{
    if (m_topic == kMakeBaby) {
        m_owner->AddNote("Producing offspring", "Babies are on the way");
        const int spouseID = m_owner->GetSpouse(true);
        // The spouse comes from GetSpouse, not from m_partnerID. If no animal is registered under
        // that id, the chat still ends.
        if (auto spouse =
                boost::dynamic_pointer_cast<Animal>(m_owner->GetGOM()->GetObject(spouseID)))
            spouse->StartPregnancy();
        Terminate();
    }
    m_chatTicks = 0;
}

void GoalChat::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

void UnpairChatPartners(Animal& owner)
{
    const auto partner =
        boost::dynamic_pointer_cast<Animal>(owner.GetGOM()->GetObject(owner.m_partnerID));
    if (!partner)
        return;
    // The owner's id is the only way to the partner here, so the lookup comes before either id is
    // cleared.
    partner->m_partnerID = -1;
    owner.m_partnerID = -1;
}

template <class Archive> void GoalChat::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_topic& m_chatTicks;
        CheckLoadedType(ar, GoalType::eChat);
    });
}

template void GoalChat::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalChat::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalChat)
