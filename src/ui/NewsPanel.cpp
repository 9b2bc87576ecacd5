#include "ui/NewsPanel.h"

void NewsPanel::SetActiveTextBox(bool active, const std::string& text)
{
    m_textBoxActive = active;
    m_textBoxText = text;
}
