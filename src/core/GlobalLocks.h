#pragma once

#include <mutex>

// The six process-wide locks. All are recursive: a thread that holds one may take it again.
// Take them only through scoped guards (std::lock_guard / std::unique_lock) so that every way
// out, exceptions included, releases each hold.
//
// THE GLOBAL LOCK ORDER. It is the one order for the whole game; every thread takes locks only
// in this order, and every new lock takes its place here:
//
//   worldMutex
//   -> worldMutex2
//   -> events-panel lock (EventsPanel::GetMutex: the open events panel's set-up, options, layout,
//      drawing and clicks)
//   -> uiManagerMutex (the HUD's notification list: every change, walk, layout and draw of it)
//   -> optionsMutex (frontend/OptionsPanel.cpp: the options screen's drawing and key prompt)
//   -> uiMutex
//   -> tribeMutex (TribeM::GetMutex: every tribe, its tracker, stockpiles, grids, relations and
//      histories)
//   -> task-list lock
//   -> PathM's mutex
//   -> combatMutex (the combat lock: every creature's fight target, ordered target and
//      attackers, every tribe member's combat orders and arrows, the combat selection and mode)
//   -> gomMutex (also every object's label and the lists GOM::Draw walks)
//   -> spriteMutex
//   -> animQueueMutex (every object's animation queue, cell and container id)
//   -> leaf locks: taskIconMutex, the vertex-array locks (ObjVertex, BodyVertex, EffectVertex,
//      BorderVertex), the tile-layer locks, the light-slot lock, the designation lock, the
//      Weather lock, chartMutex (ui/widgets/LineChart.cpp), Counter's timer lock, the Audio lock,
//      the ground layer's missing-id report lock, the running game's wake lock (TileEngine's,
//      around the logic thread's sleep), the events lock (EventsM's stored events), the
//      achievements lock (AchieveMg's lists, counters and stats), thoughtMutex (every two-legged
//      creature's thought list, creatures/Thought.h), GoalThink::m_debugMutex (every brain's debug
//      text, ai/framework/GoalThink.h), the timeline lock (the tribe's history,
//      tribes/TimelineEvent.h), the tutorial lock (events/Tutorial.h: the step flags and the
//      tick counter), the query windows' snapshot slot lock (panels/query/QuerySnapshot.h), the
//      platform lock (platform/SteamFake.h: the stand-in Steam's record of calls),
//      DebugPanel::m_runTimeMutex (the debug panel's run-time samples and the rows they mark;
//      frontend/DebugPanel.h), the quad-refresh notes lock (objects/manager/QuadRefresh.h: the
//      ids of the objects whose quads wait for the view's refresh) (no leaf takes another)
//   -> fileMutex
//   -> the UI request queue's lock (last of all)
//
// worldMutex always comes before worldMutex2: adding or erasing a map object takes both.
// gomMutex is file-static in objects/manager/GOM.cpp and recursive. The designation lock
// (MapCell::DesignationLock) guards the cells' overlays, designations, object-id lists and sums
// and the map's sprite scale; it is recursive, and nothing but log lines happens under it.
// combatMutex is recursive because the fighting operations call each other (an engagement leaves
// the old one, clearing orders takes them back one by one, the selection's commands reach both
// modules). Under it only object look-ups, sprite facing, animation frames, art look-ups and log
// lines: never a path search, object creation or removal, uiMutex, news, events or a tribe
// query (the hostile search and IsEnemy run after it is released). A save holds it throughout,
// taken before the file lock.
// Counter's timer lock guards only its stopwatch table: nothing is logged while it is held.
// World code never touches a widget: it posts to the UI request queue (core/UIRequests.h), whose
// requests the main thread runs at the start of UI::Update with no lock of the queue held. The
// queue's lock comes after every other, leaves and fileMutex included, so a request may be
// posted under any lock; under it nothing else is locked, logged or called.
// fileMutex is innermost but for the queue's lock: code holding it takes no other, so archive
// code takes whatever else it needs before opening its file. Otherwise a number conversion made
// under uiMutex would deadlock against a save that needs uiMutex. A load reading a save behind
// its trial read lets go of it while it waits for that read (UnlockedWhileWaiting,
// core/Isolated.h) and takes it back holding nothing else; the trial read's process starts with
// it free.
extern std::recursive_mutex fileMutex;      // log writes, number conversions, save archives
extern std::recursive_mutex uiMutex;        // creating, deleting, drawing, rebuilding HUD widgets
extern std::recursive_mutex uiManagerMutex; // the HUD's notification list
extern std::recursive_mutex worldMutex;  // GOM's active region; first when adding/erasing objects
extern std::recursive_mutex worldMutex2; // second when adding/erasing objects
extern std::recursive_mutex combatMutex; // fight links, combat orders, combat selection and mode

using LockGuard = std::lock_guard<std::recursive_mutex>;
