/*
 * Keeps the HUD's popups, its objective and reward lines, and the list of text boxes that may hold
 * the focus. AddPopup adds or refreshes a popup, ExpirePopup resets its countdown, and
 * UpdatePopups ticks and removes. No lock is taken, so callers must stay on one thread.
 */
#include "ui/NewsPanel.h"

#include "shell/Audio.h"
#include "ui/widgets/TextBox.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void NewsPanel::RegisterTextBox(TextBox* box)
{
    m_textBoxes.push_back(box);
}

void NewsPanel::UnregisterTextBox(TextBox* box)
{
    // Takes out each entry of this pointer, so a box registered twice goes in one call; the box
    // itself is not deleted.
    m_textBoxes.erase(std::remove(m_textBoxes.begin(), m_textBoxes.end(), box), m_textBoxes.end());
}

bool NewsPanel::IsTextBoxActive() const
{
    return std::any_of(m_textBoxes.begin(), m_textBoxes.end(),
                       [](const TextBox* box) { return box->HasFocus(); });
}

std::string NewsPanel::GetActiveTextBoxText() const
{
    for (const TextBox* box : m_textBoxes) {
        if (box->HasFocus()) {
            return box->GetText();
        }
    }
    return "";
}

void NewsPanel::AddPopup(const News& news)
{
    bool fresh = true;
    for (News& shown : m_popups) {
        // Unnamed news never matches, so it stacks up as separate popups. A named one is updated
        // where it stands and keeps its place in the list, without a sound.
        if (!news.m_name.empty() && shown.m_name == news.m_name) {
            shown.m_text = news.m_text;
            shown.m_pos = news.m_pos;
            shown.m_countdown = news.m_countdown;
            fresh = false;
            break;
        }
    }
    if (fresh)
        m_popups.push_back(news);
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (fresh && m_enginePtrs.m_audio != nullptr && map != nullptr &&
        map->IsInMap(news.m_pos.x, news.m_pos.y)) {
        m_enginePtrs.m_audio->PlayUISound("sfxNotification2");
    }
}

void NewsPanel::ExpirePopup(const std::string& key)
{
    for (News& shown : m_popups) {
        if (!key.empty() && shown.m_name == key) {
            shown.m_countdown = 150;
            return;
        }
    }
}

std::list<News> NewsPanel::GetPopups() const
{
    return m_popups;
}

void NewsPanel::UpdatePopups()
{
    for (News& shown : m_popups)
        shown.Tick();
    // Ticking first lets a popup go in the same pass in which its countdown runs out.
    m_popups.remove_if([](const News& shown) { return shown.m_countdown <= 0; });
}

void NewsPanel::AddAchievementButton(int objectiveID, const std::string& text)
{
    m_objectives.emplace_back(objectiveID, text);
}

void NewsPanel::RemoveAchievementLine(int objectiveID)
{
    m_objectives.remove_if([objectiveID](const auto& line) { return line.first == objectiveID; });
}

void NewsPanel::AddRewardButton(int rewardID)
{
    m_activeRewards.push_back(rewardID);
}

void NewsPanel::RemoveRewardLine(int rewardID)
{
    m_activeRewards.remove(rewardID);
}
