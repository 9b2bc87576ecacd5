#include "ui/UI.h"

namespace {

const int kMessageFrames = 180;

} // namespace

void UI::InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine)
{
    m_enginePtrs = ptrs;
    m_camera = camera;
    m_engine = engine;
}

void UI::Layout()
{
}

void UI::ShowMessage(const std::string& text)
{
    m_messageText.setString(text);
    m_messageFrames = kMessageFrames;
}
