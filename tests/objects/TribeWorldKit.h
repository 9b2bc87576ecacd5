#pragma once

// The object kit with what the buildings and fires tell and ask: an events manager with its
// timeline, an achievements manager (Steam up, so stats count), a HUD with its minimap and its
// request queue, and the player's tribe set up with its default stockpile.

#include "core/UIRequests.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/ObjectsKit.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "ui/UI.h"

#include <boost/make_shared.hpp>

namespace objects_test {

struct TribeWorldKit : ObjectsKit {
    EventsM events;
    AchieveMg achievements;
    UIRequests uiRequests;
    UI ui;

    TribeWorldKit(int width, int height) : ObjectsKit(width, height)
    {
        ptrs.m_eventsM = &events;
        ptrs.m_achieveMg = &achievements;
        ptrs.m_ui = &ui;
        ptrs.m_uiRequests = &uiRequests;
        ui.InitPtrs(ptrs, nullptr, nullptr);
        achievements.SetSteamActive(true);
        events.InitPtrs(ptrs);
        achievements.InitPtrs(ptrs);
        map->InitPtrs(ptrs);
        gom->InitPtrs(ptrs);
        gom->InitTribes(TribeData());
        ClearLog();
    }

    // The objects leave first: removing a building still reaches the HUD's queue and the events.
    ~TribeWorldKit() { gom.reset(); }

    UserTribe& Tribe() { return *gom->m_tribeM.m_userTribe; }

    // A bare registered object of the category on the cell, for the kinds whose classes this
    // test does not need.
    template <class T = VGO>
    boost::shared_ptr<T> Place(ObjType::Type category, int x, int y, float weight = 0.f)
    {
        auto object = boost::make_shared<T>();
        gom->AddObject(object);
        object->m_ownPtr = object;
        object->InitPtrs(ptrs);
        object->m_category = category;
        object->m_weight = weight;
        object->m_pos = sf::Vector2i(x, y);
        Cell(x, y).AddObject(object->m_id);
        return object;
    }

    // Runs the HUD's pending requests, as the main thread's UI update does.
    void RunHudRequests() { ui.Update(); }

    // The event texts posted so far, oldest first.
    std::vector<std::string> EventTexts() const
    {
        std::vector<std::string> texts;
        for (const EventGeneric& event : events.GetEvents())
            texts.push_back(event.m_mainText);
        return texts;
    }

    // Runs one world tick's object updates and the removal pass, then advances the clock.
    void Tick()
    {
        gom->UpdateObjects();
        gom->ProcessRemovals();
        counter.Tick();
    }
};

} // namespace objects_test
