#include "tribes/TribeM.h"

#include <boost/make_shared.hpp>

TribeM::TribeM() : m_userTribe(boost::make_shared<UserTribe>())
{
}

void TribeM::CreateTribes(const TribeData& tribeData)
{
    m_userTribe->SetName(tribeData.GetName());
}
