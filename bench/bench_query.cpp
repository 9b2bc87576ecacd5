// The query windows: a frame of a tribe member's and a fire's window from a filled copy, and the
// logic thread's copy of the member. Needs a display (xvfb-run -a), as the window tests do.

#include "support/TestWorld.h"

#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "creatures/Sickness.h"
#include "objects/core/ObjInitParams.h"
#include "panels/query/QueryHuman.h"
#include "panels/query/QuerySnapshot.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using testing_support::TestWorld;

// Members are built from top to bottom and destroyed in reverse: the camera takes the address of a
// window that already exists, and the member and fire pointers are released before the world.
struct PanelWorld {
    sf::RenderWindow window{sf::VideoMode(1440, 810), "bench"};
    std::unique_ptr<ArtManager> art; // outlives the world whose widgets use it
    TestWorld world{TestWorld::TribesStart(20, 16)};
    Camera camera{&window, nullptr};
    boost::shared_ptr<Human> member;
    boost::shared_ptr<VGO> fire;

    PanelWorld()
    {
        world.dir.LinkRuntime("art");
        world.dir.LinkRuntime("fonts");
        // Made here and not in the declaration, because it is initialised from the store of a
        // world that is built after the pointer.
        art = std::make_unique<ArtManager>();
        art->Init(&world.Store());
        world.SetArt(art.get());
        world.Hud().InitPtrs(world.Ptrs(), &camera, nullptr);
        member = Human::Create(ObjInitParams(5, 5, "Homo", "Human", world.Ptrs()),
                               FamilyParams{nullptr, 20, true});
        // The last argument cycles through 0, 1 and 2, so the 40 thoughts split 14, 13 and 13.
        for (int i = 0; i < 40; ++i)
            member->AddThought("Thought " + std::to_string(i), "Why", false, true, false, i % 3);
        const char* names[] = {"Infection", "Sepsis", "Flu"};
        for (const char* name : names) {
            Sickness sickness;
            // Of the three signs, those at index 0 and 1 are revealed below and Shivering is not.
            sickness.Set(name, {"Fever", "Weakness", "Shivering"}, 100);
            sickness.RevealSign(0);
            sickness.RevealSign(1);
            member->m_diseaseM.AddSickness(sickness);
        }
        // Each part gets a different bruise, from 10 for part 0 to 15 for part 5.
        for (int part = 0; part < 6; ++part)
            member->m_body.m_parts[static_cast<BodyPart::Part>(part)].AddBruise(10 + part);
        fire = world.Create("Fire", "Camp", 4, 4);
    }

    ManageBar& Bar() { return world.Hud().m_manageBar; }
    // Opens the window on the tab and fills it: a copy taken, every line and row made.
    void Open(const boost::shared_ptr<VGO>& object, int tab)
    {
        Bar().SetQueryTab(tab);
        Bar().OpenObjectQuery(object->m_id);
        // These rounds run before the caller's timed loop, so filling the window is not counted in
        // its figure.
        for (int i = 0; i < 3; ++i) {
            world.Gom().ProcessRemovals();
            Bar().UpdateQueryPanel(&camera);
        }
    }
};

// Built on the first call and then shared, so whatever one benchmark leaves open or changes is
// still there for the next.
PanelWorld& World()
{
    static PanelWorld world;
    return world;
}

// The argument is the tab, 0 or 2. The loop does not call UpdateQueryPanel, so it times only the
// window's own update and placement.
void BM_QueryHumanFrame(benchmark::State& state)
{
    PanelWorld& w = World();
    w.Open(w.member, static_cast<int>(state.range(0)));
    QueryPanel* window = w.Bar().GetQueryPanel();
    for (auto _ : state) {
        window->Update();
        window->SetPosition(&w.camera);
    }
}
BENCHMARK(BM_QueryHumanFrame)->Arg(0)->Arg(2);

// Reads the member directly and needs no open window.
void BM_QueryHumanCapture(benchmark::State& state)
{
    PanelWorld& w = World();
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureMember(w.member, false));
}
BENCHMARK(BM_QueryHumanCapture);

void BM_QueryObjectFrame(benchmark::State& state)
{
    PanelWorld& w = World();
    w.Open(w.fire, 0);
    QueryPanel* window = w.Bar().GetQueryPanel();
    for (auto _ : state) {
        window->Update();
        window->SetPosition(&w.camera);
    }
}
BENCHMARK(BM_QueryObjectFrame);

} // namespace
