#include "tribes/TribeM.h"

#include <boost/make_shared.hpp>

TribeM::TribeM() : m_userTribe(boost::make_shared<UserTribe>())
{
}
