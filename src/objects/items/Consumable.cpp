/*
 * Gives an item the four values it has on its user and handles its use. Load reads them from the
 * sheet; on eUse the item answers the sender with eUsed and then asks for its own removal.
 */
#include "objects/items/Consumable.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Consumable> Consumable::Create(const ObjInitParams& params,
                                                 const std::string& material)
{
    return CreateItem<Consumable>(params, material);
}

void Consumable::Load()
{
    Item::Load();
    // These values are not in the save record, so Load must read them each time. The range lets a
    // value be negative as well as positive.
    m_diseaseRev = ReadStatInt("stats", "diseaseRev", -1000, 1000);
    m_bodyRev = ReadStatInt("stats", "bodyRev", -1000, 1000);
    m_hungerRev = ReadStatInt("stats", "hungerRev", -1000, 1000);
    m_thirstRev = ReadStatInt("stats", "thirstRev", -1000, 1000);
}

bool Consumable::HandleMessage(const Telegram& telegram)
{
    if (Item::HandleMessage(telegram))
        return true;
    if (telegram.m_msg != MsgType::eUse)
        return false;
    GOM* gom = GetGOM();
    // Delivered before Dispatch returns: the eater applies the values while this is registered.
    // Removal waits for the pass, so two eaters in one tick are both fed.
    const int now = m_enginePtrs.m_counter->FutureTick(0);
    // The answer must go out before RemoveObject.
    gom->m_messenger.Dispatch(now, m_id, telegram.m_senderID, MsgType::eUsed);
    gom->RemoveObject(m_id);
    return true;
}

template <class Archive> void Consumable::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Only the Item part is stored; Load supplies the rest.
    ar& boost::serialization::base_object<Item>(*this);
}

template void Consumable::serialize(boost::archive::text_oarchive&, unsigned);
template void Consumable::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Consumable)
