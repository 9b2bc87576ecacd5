#pragma once

#include "core/Counter.h"
#include "core/DebugSwitches.h"
#include "core/EnginePtrs.h"
#include "core/UIRequests.h"

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

class TileEngine;

// The file of a saved game that holds a manager (SaveGame.h names the files and orders them).
enum class SaveFile { eObjects, eTasks, eMap, eHud, eEvents, eClock, eAchievements, eMisc, eNone };

// One manager of a world: its class, its slot in the view, the save file that holds it.
template <class T, T* EnginePtrs::*Slot, SaveFile File> struct Manager {
    using Type = T;
    static constexpr T* EnginePtrs::*kSlot = Slot;
    static constexpr SaveFile kFile = File;
    std::unique_ptr<T> owned;
};

// Every manager of a world, one line each, in the order a world destroys them; it creates them
// in the reverse order. The object manager goes first: removing its objects still reaches the
// map's cells, the HUD and the events. Within a save file, managers are written in this order.
// A manager added here is created, handed the view, saved, loaded and destroyed with the rest.
// clang-format off
using WorldManagerList = std::tuple<
    Manager<GOM,         &EnginePtrs::m_gom,         SaveFile::eObjects>,
    Manager<UI,          &EnginePtrs::m_ui,          SaveFile::eHud>,
    Manager<TaskManager, &EnginePtrs::m_taskManager, SaveFile::eTasks>,
    Manager<LocalMap,    &EnginePtrs::m_localMap,    SaveFile::eMap>,
    Manager<RandGen,     &EnginePtrs::m_randGen,     SaveFile::eMisc>,
    Manager<EventsM,     &EnginePtrs::m_eventsM,     SaveFile::eEvents>,
    Manager<Counter,     &EnginePtrs::m_counter,     SaveFile::eClock>,
    Manager<AchieveMg,   &EnginePtrs::m_achieveMg,   SaveFile::eAchievements>,
    Manager<ShaderM,     &EnginePtrs::m_shaderM,     SaveFile::eNone>,
    Manager<PathM,       &EnginePtrs::m_pathM,       SaveFile::eMisc>>;
// clang-format on

template <class T, class List> struct IsWorldManager;
template <class T, class... M>
struct IsWorldManager<T, std::tuple<M...>>
    : std::bool_constant<(std::is_same_v<T, typename M::Type> || ...)> {
};

// The managers of the list, owned, one slot each. A slot may be empty: a save folder being read
// fills only the saved ones. They are destroyed in list order. The walks are instantiated only
// where every manager's class is complete (World.cpp, SaveGame.cpp).
class WorldManagers {
public:
    WorldManagers();
    ~WorldManagers();
    WorldManagers(WorldManagers&&) noexcept;
    WorldManagers& operator=(WorldManagers&&) noexcept;

    // Calls f with each slot, in list order.
    template <class F> void ForEach(F&& f)
    {
        std::apply([&](auto&... slot) { (f(slot), ...); }, m_slots);
    }
    template <class F> void ForEach(F&& f) const
    {
        std::apply([&](const auto&... slot) { (f(slot), ...); }, m_slots);
    }
    // Calls f with each slot, in creation order (the list's reverse).
    template <class F> void ForEachCreated(F&& f)
    {
        ForEachReversed(f, std::make_index_sequence<std::tuple_size_v<WorldManagerList>>());
    }

    // The manager of the class, null while its slot is empty.
    template <class T> T* Get() const
    {
        static_assert(IsWorldManager<T, WorldManagerList>::value, "not a manager of the list");
        T* found = nullptr;
        ForEach([&](const auto& slot) {
            if constexpr (std::is_same_v<typename std::decay_t<decltype(slot)>::Type, T>) {
                found = slot.owned.get();
            }
        });
        return found;
    }

private:
    template <class F, std::size_t... I> void ForEachReversed(F& f, std::index_sequence<I...>)
    {
        constexpr std::size_t last = sizeof...(I) - 1;
        (f(std::get<last - I>(m_slots)), ...);
    }

    WorldManagerList m_slots;
};

// One running world: owns its managers, creates them in one order and destroys them in the
// reverse, hands out the view that every manager and map object keeps, and saves and loads them
// through a save folder. The running game makes one per game; tests and benchmarks make
// theirs headless the same way.
class World {
public:
    // A world is given the services of its view, which it does not own; it fills the managers'
    // slots, the HUD request queue's and the debug switches' itself. A headless world (tests,
    // benchmarks, the engine tests) lacks the window's services: the art manager, audio, camera,
    // clicker, tool tip and key map, and may lack the options; code that reaches one of those
    // checks for null. Every manager of the list is always there, so world code reaches them
    // unchecked, except where an object ends (RemoveFromWorld and the Remove overrides): a save
    // that fails to load ends objects that were never handed the view. The world's clock, the
    // one it makes and every one it loads, reads `now` (the running game's time source).
    World(const EnginePtrs& services, Counter::TimeSource now);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const EnginePtrs& Ptrs() const { return m_ptrs; }

    // Gives every manager the view (again, after a load or a change of services). The HUD's
    // buttons reach the running game, when there is one.
    void HandOutPointers(TileEngine* engine = nullptr);
    // The services change (the slots the world fills are not read from `services`); hand the view
    // out again for the managers to see them.
    void SetServices(const EnginePtrs& services);

    // Writes the save folder (SaveGame.h). Throws on failure.
    void Save(const std::string& name) const;
    // Reads the save folder whole, then replaces the saved managers, the old ones destroyed in
    // list order. Throws, leaving the world as it was, when the folder cannot be read. The caller
    // hands the view out afterwards.
    void Load(const std::string& name);
    // The same with managers already read from a folder (ReadSaveFolder).
    void Adopt(WorldManagers loaded);
    // Replaces one manager, the old one destroyed first (tests reload one from an archive).
    template <class T> void Replace(std::unique_ptr<T> fresh)
    {
        static_assert(IsWorldManager<T, WorldManagerList>::value, "not a manager of the list");
        m_managers.ForEach([&](auto& slot) {
            using Slot = std::decay_t<decltype(slot)>;
            if constexpr (std::is_same_v<typename Slot::Type, T>) {
                slot.owned.reset();
                slot.owned = std::move(fresh);
                m_ptrs.*Slot::kSlot = slot.owned.get();
                if constexpr (std::is_same_v<T, Counter>)
                    slot.owned->SetTimeSource(m_now);
            }
        });
    }

private:
    // Not saved, and declared first so that they outlive the managers: objects leaving at the end
    // still post to the HUD and read the switches.
    UIRequests m_uiRequests;       // from the world to the HUD, drained by UI::Update
    DebugSwitches m_debugSwitches; // set by the debug panel, read by the world
    Counter::TimeSource m_now;     // what the world's clock reads
    WorldManagers m_managers;
    EnginePtrs m_ptrs;
};
