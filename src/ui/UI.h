#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Text.hpp>

#include <string>

class Camera;
class TileEngine;

// The in-game HUD. For now only what the camera asks of it: the engine's pointers (the camera
// takes the key map and the object manager from them), the layout pass and the centre message.
class UI {
public:
    UI() = default;
    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;

    void InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine);
    // Places the HUD's widgets from the window and the UI scale; there are none yet.
    void Layout();
    // The centre message, shown for the next 180 frames.
    void ShowMessage(const std::string& text);

    sf::Text m_messageText;
    int m_messageFrames = 0;
    EnginePtrs m_enginePtrs;
    Camera* m_camera = nullptr;
    TileEngine* m_engine = nullptr;
};
