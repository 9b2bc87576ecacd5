#pragma once

#include "ai/framework/Goal.h"

#include <string>

// A member's chat with the creature next to it, its chat partner: each tick the partner learns
// who talks to it. After 300 ticks a "Make Baby" chat makes the member's spouse pregnant and
// ends; any other topic starts over. A partner out of reach ends the chat; a missing one is
// waited for.
class GoalChat : public Goal {
public:
    GoalChat(); // the loader's
    GoalChat(const boost::shared_ptr<Animal>& owner, const std::string& topic);

    void Activate() override;
    int Process() override;
    // Clears the bar.
    void Terminate() override;

    const std::string& GetTopic() const { return m_topic; }
    int GetChatTicks() const { return m_chatTicks; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    boost::shared_ptr<Animal> FindPartner() const;
    bool IsNextToOwner(const boost::shared_ptr<Animal>& partner) const;
    void EndTopic();

    std::string m_topic;
    int m_chatTicks = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalChat)

// The end of the family goals: the partner the owner names, when registered, and the owner
// forget each other; an unregistered one leaves both ids as they are.
void UnpairChatPartners(Animal& owner);
