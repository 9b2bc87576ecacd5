#pragma once

#include <cassert>
#include <thread>

// Widgets belong to the thread that made the HUD: the logic thread reaches them only through the
// UI request queue. The HUD names its thread when it takes its pointers and lets go when it ends;
// with no HUD (widget tests, the front end) any thread may build widgets. Debug builds check it
// where widgets are made; release builds compile the check away.
void SetWidgetThread(std::thread::id owner);
// Forgets the owner, when it is that thread.
void ReleaseWidgetThread(std::thread::id owner);
// No owner, or this thread is it.
bool IsWidgetThread();

#ifdef NDEBUG
#define DOZ_ASSERT_WIDGET_THREAD() ((void)0)
#else
#define DOZ_ASSERT_WIDGET_THREAD() assert(IsWidgetThread())
#endif
