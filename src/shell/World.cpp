#include "shell/World.h"

#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/SaveGame.h"
#include "tribes/TaskManager.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

namespace {

// How each manager takes the view. One without an overload here takes it through
// InitPtrs(const EnginePtrs&), so a manager added to the list that takes it otherwise does not
// build until it gets its line.
template <class T> void HandOut(T& manager, const EnginePtrs& ptrs, TileEngine*)
{
    manager.InitPtrs(ptrs);
}
void HandOut(UI& ui, const EnginePtrs& ptrs, TileEngine* engine)
{
    ui.InitPtrs(ptrs, ptrs.m_camera, engine);
}
void HandOut(TaskManager& tasks, const EnginePtrs& ptrs, TileEngine*)
{
    tasks.SetPointers(ptrs, ptrs.m_clicker);
}
// The clock and the random units reach nothing.
void HandOut(Counter&, const EnginePtrs&, TileEngine*)
{
}
void HandOut(RandGen&, const EnginePtrs&, TileEngine*)
{
}

} // namespace

WorldManagers::WorldManagers() = default;
WorldManagers::WorldManagers(WorldManagers&&) noexcept = default;
WorldManagers& WorldManagers::operator=(WorldManagers&&) noexcept = default;

WorldManagers::~WorldManagers()
{
    ForEach([](auto& slot) { slot.owned.reset(); });
}

World::World(const EnginePtrs& services, Counter::TimeSource now) : m_now(std::move(now))
{
    // A fault of the last game that was logged once is logged again in this one.
    ForgetLogRepeats();
    SetServices(services);
    m_managers.ForEachCreated([this](auto& slot) {
        using Slot = std::decay_t<decltype(slot)>;
        slot.owned = std::make_unique<typename Slot::Type>();
        m_ptrs.*Slot::kSlot = slot.owned.get();
    });
    m_managers.Get<Counter>()->SetTimeSource(m_now);
}

World::~World()
{
    // The map goes with the objects: their leaving need not be worked through its cells.
    if (GOM* gom = m_managers.Get<GOM>())
        gom->m_mapEnding = true;
}

void World::SetServices(const EnginePtrs& services)
{
    EnginePtrs view = services;
    m_managers.ForEach([&](const auto& slot) {
        using Slot = std::decay_t<decltype(slot)>;
        view.*Slot::kSlot = slot.owned.get();
    });
    view.m_uiRequests = &m_uiRequests;
    view.m_debugSwitches = &m_debugSwitches;
    m_ptrs = view;
}

void World::HandOutPointers(TileEngine* engine)
{
    m_managers.ForEach([&](auto& slot) { HandOut(*slot.owned, m_ptrs, engine); });
}

void World::Save(const std::string& name) const
{
    // The tribes and the fighting state are read under their locks, which come before the file
    // lock that every archive holds: taken here for the whole save.
    TribeM::Guard tribes(TribeM::GetMutex());
    LockGuard combat(combatMutex);
    WriteSaveFolder(name, m_managers);
}

void World::Load(const std::string& name)
{
    // Everything is read before anything of the world is replaced.
    Adopt(ReadSaveFolder(name));
}

void World::Adopt(WorldManagers loaded)
{
    loaded.ForEach([this](auto& fresh) {
        if (fresh.owned) {
            Replace(std::move(fresh.owned));
        }
    });
}
