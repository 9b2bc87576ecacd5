#pragma once

// What a widget needs: a window (for GL), the staged art and fonts, a cursor that the test moves,
// held buttons and keys the test sets, and an audio that records the interface sounds.

#include "core/InputTests.h"
#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"

#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>
#include <vector>

namespace widget_test {

// A fresh working folder with the game's data, art and fonts, before anything reads them.
struct RuntimeDir : testing_support::TempWorkDir {
    RuntimeDir()
    {
        for (const char* folder : {"data", "art", "fonts"}) {
            LinkRuntime(folder);
        }
    }
};

struct WidgetKit {
    RuntimeDir dir;
    sf::RenderWindow window;
    XMLStore store;
    ArtManager art;
    Audio audio;
    Camera camera{&window, nullptr};
    Clicker clicker{&art, &audio, &camera};
    HeldInput held;

    WidgetKit() : window(sf::VideoMode(640, 480), "widgets")
    {
        art.Init(&store);
        audio.RecordWorldCalls(true);
        SetHeldInput(&held);
    }
    ~WidgetKit() { SetHeldInput(nullptr); }

    void MoveTo(float x, float y) { clicker.MoveTo(sf::Vector2f(x, y)); }
    std::vector<std::string> Sounds() { return audio.TakeUISounds(); }
    std::string LogText() const { return dir.ReadFile("log.txt"); }
    int LogCount(const std::string& text) const
    {
        return testing_support::CountLines(LogText(), text);
    }
};

} // namespace widget_test
