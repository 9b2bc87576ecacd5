/*
 * Checks that a GOM numbers the objects added to it one after another, finds each again by id and
 * gives an empty pointer for an id it does not hold.
 */
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

TEST(Gom, RegistryGivesNextIdsAndLookupsMissQuietly)
{
    GOM gom;
    auto first = boost::make_shared<VGO>();
    auto second = boost::make_shared<VGO>();
    gom.AddObject(first);
    gom.AddObject(second);
    // The exact first id is left open because the count runs on between managers, so earlier users
    // in the same run move it.
    EXPECT_GT(first->m_id, 0);
    EXPECT_EQ(second->m_id, first->m_id + 1);
    EXPECT_EQ(gom.GetObject(first->m_id), first);
    EXPECT_EQ(gom.GetObject(second->m_id), second);
    EXPECT_FALSE(gom.GetObject(second->m_id + 1));
    EXPECT_FALSE(gom.GetObject(0));
    EXPECT_FALSE(gom.GetObject(-1));

    // A second manager in the same run continues the ids.
    GOM next;
    auto third = boost::make_shared<VGO>();
    next.AddObject(third);
    EXPECT_EQ(third->m_id, second->m_id + 1);
    EXPECT_FALSE(gom.GetObject(third->m_id));
}
