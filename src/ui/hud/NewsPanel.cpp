/*
 * Runs the column at the right edge of the window: three button lists, for objectives, active
 * rewards and news, each folded by its own check box, together with the win page, the focus query
 * over text boxes and the marker on a selected object. Lines are added and removed by id or by
 * news entry; UpdateObjectives then refreshes labels and colours, TickNews drops news that has run
 * out, SetPosition stacks the lists and Draw shows them. Init creates the check boxes only with an
 * art manager; without one the lists still keep their values, and Draw, OnLeftRelease and
 * IsMouseOver return early. Adding a line, drawing the lists and deleting a line's button happen
 * under uiMutex.
 */
#include "ui/hud/NewsPanel.h"

#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "events/AchieveMg.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/Animate.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/TextPlate.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <optional>

namespace {

// News with a countdown above this keeps a steady colour; at 149 or below its line changes between
// red and white on each UpdateObjectives.
const int kBlinkCountdown = 149;
// One above kBlinkCountdown, so a refreshed line stops blinking until its countdown is back at
// 149.
const int kRefreshedCountdown = 150;

// Drops the line of the id, if there is one; the list lets go of the button before it goes.
void RemoveLine(ButtonList<ButtonText, int>& list, int id)
{
    const auto& items = list.GetItems();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [id](const auto& entry) { return entry.value == id; });
    if (found == items.end())
        return;
    // Copied, because RemoveItem changes the container that the iterator points into, and the
    // button pointer is still needed for the delete.
    const auto entry = *found;
    list.RemoveItem(entry);
    // DrawShown holds the same mutex while it uses the buttons, so none is deleted in the middle
    // of a frame's drawing.
    LockGuard lock(uiMutex);
    delete entry.button;
}

std::vector<int> LineIDs(const ButtonList<ButtonText, int>& list)
{
    // The ids are copied under the lock, so the caller can add or remove lines while walking the
    // result.
    LockGuard lock(uiMutex);
    std::vector<int> ids;
    for (const auto& entry : list.GetItems())
        ids.push_back(entry.value);
    return ids;
}

// A template because the lists differ in value type: int ids for objectives and rewards, News for
// the news. Title side and spacing are set even without an art manager.
template <class List>
void SetUpList(List& list, ArtManager* art, const std::string& title, float spacingX,
               float spacingY)
{
    if (art != nullptr)
        list.Init(art, title, false);
    list.m_rightTitle = true;
    list.m_spacingX = spacingX;
    list.m_spacingY = spacingY;
}

// The first lines of the list, the ones shown.
template <class List> auto ShownLines(const List& list)
{
    const auto& items = list.GetItems();
    // At most 20 lines: a list of 25 gives its first 20, a list of 3 gives all 3. Drawing and hit
    // tests share this limit, so a line past it is neither drawn nor clickable.
    const std::size_t shown = std::min<std::size_t>(items.size(), 20);
    return std::vector<typename List::Entry>(items.begin(), items.begin() + shown);
}

// Entries without a button, as in a game without widgets, never count as hit.
template <class List> bool IsOverShownLine(const List& list, const Clicker& clicker)
{
    for (const auto& entry : ShownLines(list)) {
        if (entry.button != nullptr && entry.button->IsMouseOver(clicker))
            return true;
    }
    return false;
}

// The list's lines, drawn without the ones past the shown count. The column stands on the map
// without a panel: its texts get a plate that keeps them readable over any ground or overlay.
template <class List> void DrawShown(List& list, sf::RenderTarget& window)
{
    if (!list.m_visible)
        return;
    // Held until the last line is drawn, since the copied entries still point to the list's own
    // buttons.
    LockGuard lock(uiMutex);
    // A folded list has no lines here, but its title and the plate behind it are still drawn.
    const auto lines = list.m_hideItems ? std::vector<typename List::Entry>() : ShownLines(list);
    std::vector<sf::FloatRect> texts{list.Title().getGlobalBounds()};
    for (const auto& entry : lines) {
        if (entry.button == nullptr)
            continue;
        for (const sf::Text* text :
             {&entry.button->GetLabelText(), &entry.button->GetValueText()}) {
            // An empty text adds no rectangle, so the plate is placed by visible text alone.
            if (!text->getString().isEmpty())
                texts.push_back(text->getGlobalBounds());
        }
    }
    sf::RectangleShape plate;
    PlacePlate(plate, texts, 4, list.Title().getFillColor());
    // Drawn first, so that the title and the lines lie on top of it.
    window.draw(plate);
    DrawText(window, list.Title());
    for (const auto& entry : lines) {
        if (entry.button != nullptr)
            entry.button->Draw(window);
    }
}

} // namespace

// Adds the progress to the text: "Gather wood" with progress 3 and target 10 becomes "Gather wood
// (3/10)". A target of zero or less means there is nothing to count, and the text comes back
// unchanged.
std::string FormatObjectiveProgress(const Achievement& achievement, const std::string& text)
{
    if (achievement.GetTarget() <= 0)
        return text;
    return text + " (" + std::to_string(achievement.GetProgress()) + "/" +
           std::to_string(achievement.GetTarget()) + ")";
}

// Turns a reward into one line of text. The amount is read as a fraction for the percentage kinds,
// so 0.25 gives "25%", but as a plain number for relations, where 5 gives "Relations improved by
// 5" with no duration. A type without a case is logged and gives an empty string, so a new reward
// type needs a case here.
std::string FormatEventRewards(const Reward& reward, int ticksPerHour)
{
    // Without a positive tick rate the duration reads 0 hours, which also avoids a division by
    // zero.
    const std::string hours =
        " (" + std::to_string(ticksPerHour > 0 ? reward.GetDuration() / ticksPerHour : 0) +
        " hours)";
    const std::string pct = std::to_string(static_cast<int>(reward.GetAmount() * 100)) + "%";
    switch (reward.GetType()) {
    case RewardType::eHungerMod:
        return "Hunger reduced " + pct + hours;
    case RewardType::eThirstMod:
        return "Thirst reduced " + pct + hours;
    case RewardType::eSleepMod:
        return "Sleepiness reduced " + pct + hours;
    case RewardType::eHarvestMod:
        return "Harvest speed increased " + pct + hours;
    case RewardType::eExtractMod:
        return "Extract speed increased " + pct + hours;
    case RewardType::eCraftMod:
        return "Crafting speed increased " + pct + hours;
    case RewardType::eBuildMod:
        return "Building speed increased " + pct + hours;
    case RewardType::eRelationsMod:
        return "Relations improved by " + std::to_string(static_cast<int>(reward.GetAmount()));
    case RewardType::eStrengthMod:
        return "Strength increased " + pct + hours;
    case RewardType::eMoveMod:
        return "Movement speed increased " + pct + hours;
    case RewardType::eRainMod:
        return "Precipitation modified " + pct + hours;
    default:
        Log("WARNING: UIReward not accounted for", static_cast<int>(reward.GetType()));
    }
    return "";
}

// CloseWinPage also clears the win page flag, so it does not stay set after the panel is gone.
NewsPanel::~NewsPanel()
{
    CloseWinPage();
    for (ButtonCheckBox* box : {m_objectivesClose, m_activeClose, m_newsClose})
        delete box;
}

// Titles and spacings are set in any case; check boxes and the marker's texture need the art
// manager.
void NewsPanel::Init()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    SetUpList(m_objectives, art, "Objectives:", 276, 40);
    SetUpList(m_activeRewards, art, "Active:", 276, 40);
    SetUpList(m_news, art, "", 48, 48);
    if (art == nullptr)
        return;
    m_news.SetTitle("News:");
    for (ButtonCheckBox** box : {&m_objectivesClose, &m_activeClose, &m_newsClose}) {
        // Lets Init run again: the earlier check box is deleted before its pointer is replaced.
        delete *box;
        *box = CreateCheckBox("Closer", "CloserDark", art, false);
    }
    m_selectionSprite.setTexture(art->GetObjectTexture("Selection"), true);
    HideSelectionMarker();
}

// Stacks the three lists downwards from the right edge. With a window of 1920x1080 at the origin
// and scale 1, the column starts at x = 1920 - 276 = 1644 and y = 0.2 * 1080 = 216. The check
// boxes made by Init must exist by now.
void NewsPanel::SetPosition(Camera* camera)
{
    if (camera == nullptr || m_enginePtrs.m_artManager == nullptr)
        return;
    const float s = camera->GetUIScale();
    const sf::Vector2f origin(camera->GetWindowPosition());
    const sf::Vector2f size = camera->GetWindowSize();
    const float right = origin.x + size.x;
    const float large = static_cast<float>(m_enginePtrs.m_artManager->GetLargeTextSize());
    const float x0 = right - 276 * s;
    // The height fraction is scaled as well, as the column has always stood.
    const float y0 = origin.y + 0.2f * size.y * s;
    m_objectives.SetPosition(x0, y0, s);
    m_objectivesClose->SetPosition(x0 + 74 * s, y0 + 4 * s, s);
    // The running height is kept unscaled and multiplied by the scale only where it is used. With
    // a large text size of 24 and three open objectives it is 24 + 8 + 3 * 40 = 152; folded, it is
    // just 32 and the next list moves up. The 40 matches the vertical spacing given in Init.
    float h = large + 8;
    if (!m_objectivesClose->IsChecked())
        h += static_cast<float>(m_objectives.GetItems().size()) * 40;
    m_activeRewards.SetPosition(x0, y0 + h * s, s);
    m_activeClose->SetPosition(x0 + 74 * s, y0 + h * s + 4 * s, s);
    h += large + 8;
    if (!m_activeClose->IsChecked())
        h += static_cast<float>(m_activeRewards.GetItems().size()) * 40;
    // News lines are spaced 48 wide instead of 276, so this list starts further right than the two
    // above.
    const float xn = right - 48 * s;
    m_news.SetPosition(xn, y0 + h * s, s);
    m_newsClose->SetPosition(xn - 154 * s, y0 + h * s + 4 * s, s);
}

void NewsPanel::Draw(sf::RenderTarget& window)
{
    // Init creates all three check boxes together, so testing one of them covers the others.
    if (m_objectivesClose == nullptr)
        return;
    DrawShown(m_objectives, window);
    m_objectivesClose->Draw(window);
    DrawShown(m_activeRewards, window);
    m_activeClose->Draw(window);
    DrawShown(m_news, window);
    m_newsClose->Draw(window);
}

// Besides refreshing the labels this drives the blinking: every call flips the colour once, so the
// blink rate is the rate of the calls.
void NewsPanel::UpdateObjectives()
{
    UpdateObjectiveLines();
    UpdateRewardLines();
    // Walks a copy of the entries; the button pointers in it are the list's own, so colour changes
    // reach the shown lines.
    for (const auto& entry : std::vector(m_news.GetItems())) {
        if (entry.button == nullptr || entry.value.GetCountdown() > kBlinkCountdown)
            continue;
        const bool red = entry.button->GetTextColour() == sf::Color::Red;
        entry.button->SetTextColour(red ? sf::Color::White : sf::Color::Red);
    }
    // The page follows a resized window and closes here after "Continue".
    if (m_winPage) {
        m_winPage->SetPosition();
        if (m_closeWinPage != 0)
            CloseWinPage();
    }
}

// A second call while a page is open is logged and leaves that page as it is.
void NewsPanel::OpenWinPage(bool withExit)
{
    if (m_winPage) {
        Log("ERROR: WinPage already open");
        return;
    }
    // Set before the page is built, so the flag already holds during the building.
    SetWinPageOpen(true);
    // Built whole before it is stored: no frame draws a page being built.
    auto page = std::make_unique<WinPage>();
    page->InitPtrs(m_enginePtrs);
    page->Init(withExit);
    m_winPage = std::move(page);
}

// Also valid with no page open, as in the destructor.
void NewsPanel::CloseWinPage()
{
    m_winPage.reset();
    SetWinPageOpen(false);
    // A request left standing would make the next UpdateObjectives close a newly opened page at
    // once.
    m_closeWinPage = 0;
}

void NewsPanel::DrawWinPage(sf::RenderTarget& target)
{
    if (m_winPage)
        m_winPage->Draw(target);
}

// Only the pointer is kept, not ownership: a box must be unregistered before it is destroyed,
// because the focus queries dereference every registered one.
void NewsPanel::RegisterTextBox(TextBox* box)
{
    m_textBoxes.push_back(box);
}

void NewsPanel::UnregisterTextBox(TextBox* box)
{
    // Removes every occurrence of the box; one that was never registered changes nothing.
    m_textBoxes.erase(std::remove(m_textBoxes.begin(), m_textBoxes.end(), box), m_textBoxes.end());
}

bool NewsPanel::IsTextBoxActive() const
{
    return std::any_of(m_textBoxes.begin(), m_textBoxes.end(),
                       [](const TextBox* box) { return box->HasFocus(); });
}

// The first focused box in order of registration wins. An empty result can mean no focus or an
// empty box; IsTextBoxActive tells the two apart.
std::string NewsPanel::GetActiveTextBoxText() const
{
    for (const TextBox* box : m_textBoxes) {
        if (box->HasFocus())
            return box->GetText();
    }
    return "";
}

void NewsPanel::AddPopup(const News& news)
{
    for (auto& entry : m_news.GetItems()) {
        // News without a name never matches, so each such post gets a line of its own.
        if (news.m_name.empty() || !(entry.value == news))
            continue;
        // A line posted again takes the new text in place, without a sound.
        {
            LockGuard lock(uiMutex);
            News& shown = entry.value;
            shown.m_text = news.m_text;
            shown.m_pos = news.m_pos;
            shown.m_countdown = news.m_countdown;
        }
        if (entry.button != nullptr)
            entry.button->SetLabel(news.m_text);
        return;
    }
    ButtonText* button = ::CreateButtonText(news.m_text, "ButtonRight", m_enginePtrs.m_artManager);
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (button != nullptr) {
        button->SetRightAligned(true);
        button->SetTextShift(52);
        // The same map test decides in OnLeftRelease whether a click on the line moves the camera.
        if (map == nullptr || !map->IsInMap(news.m_pos.x, news.m_pos.y))
            button->Hide();
    }
    if (m_enginePtrs.m_audio != nullptr)
        m_enginePtrs.m_audio->PlayUISound("sfxNotification2");
    LockGuard lock(uiMutex);
    // The entry is added even with a null button, so countdowns and GetPopups work without
    // widgets.
    m_news.AddItem(button, news);
}

// Keeps a named news line alive by raising its countdown again. Only the first line of that name
// is touched; an empty or unknown name changes nothing.
void NewsPanel::RefreshNews(const std::string& name)
{
    LockGuard lock(uiMutex);
    for (auto& entry : m_news.GetItems()) {
        if (!name.empty() && entry.value.m_name == name) {
            entry.value.SetCountdown(kRefreshedCountdown);
            return;
        }
    }
}

std::list<News> NewsPanel::GetPopups() const
{
    const std::vector<News> values = m_news.GetValues();
    return std::list<News>(values.begin(), values.end());
}

// Advances the countdowns and drops a line that reaches zero. The loop ends at the first such
// line, so one call removes at most one.
void NewsPanel::TickNews()
{
    std::optional<ButtonList<ButtonText, News>::Entry> gone;
    {
        LockGuard lock(uiMutex);
        for (auto& entry : m_news.GetItems()) {
            entry.value.Tick();
            if (entry.value.GetCountdown() <= 0) {
                // A copy, because the reference ends with the loop while the entry is still needed
                // for the removal and the delete.
                gone = entry;
                break;
            }
        }
    }
    if (!gone)
        return;
    m_news.RemoveItem(*gone);
    // The list has let go of the button; it goes under the lock the drawing takes.
    LockGuard lock(uiMutex);
    delete gone->button;
}

void NewsPanel::AddAchievementButton(int objectiveID, const std::string& text)
{
    std::string label = text;
    // With the achievement manager present the progress shows from the start; otherwise the bare
    // text stands.
    if (AchieveMg* achievements = m_enginePtrs.m_achieveMg)
        label = FormatObjectiveProgress(achievements->GetAchievementByID(objectiveID), text);
    ButtonText* button = ::CreateButtonText(label, "Button276x36", m_enginePtrs.m_artManager);
    if (button != nullptr) {
        button->SetRightAligned(true);
        button->Hide();
    }
    LockGuard lock(uiMutex);
    // The id is the entry's value: RemoveAchievementLine finds the line by it, and
    // UpdateObjectiveLines looks up both the achievement and the event with it.
    m_objectives.AddItem(button, objectiveID);
}

void NewsPanel::AddRewardButton(int rewardID)
{
    ButtonText* button =
        ::CreateButtonText(RewardLabel(rewardID), "Button276x48", m_enginePtrs.m_artManager);
    if (button != nullptr) {
        button->SetRightAligned(true);
        button->Hide();
    }
    LockGuard lock(uiMutex);
    m_activeRewards.AddItem(button, rewardID);
}

void NewsPanel::RemoveAchievementLine(int objectiveID)
{
    RemoveLine(m_objectives, objectiveID);
}

void NewsPanel::RemoveRewardLine(int rewardID)
{
    RemoveLine(m_activeRewards, rewardID);
}

std::vector<int> NewsPanel::GetObjectiveIDs() const
{
    return LineIDs(m_objectives);
}

std::vector<int> NewsPanel::GetRewardIDs() const
{
    return LineIDs(m_activeRewards);
}

// Empty without an achievement manager; without a counter the hours read 0.
std::string NewsPanel::RewardLabel(int rewardID) const
{
    AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    if (achievements == nullptr)
        return "";
    const int ticksPerHour = m_enginePtrs.m_counter ? m_enginePtrs.m_counter->GetTicksPerHour() : 0;
    return FormatEventRewards(achievements->GetRewardByID(rewardID), ticksPerHour);
}

void NewsPanel::UpdateObjectiveLines()
{
    AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    if (achievements == nullptr)
        return;
    for (const auto& entry : std::vector(m_objectives.GetItems())) {
        if (entry.button == nullptr)
            continue;
        const Achievement achievement = achievements->GetAchievementByID(entry.value);
        // The event's objective text takes precedence, and the achievement's own description fills
        // in when that is empty.
        std::string text = achievements->GetEventByID(entry.value).GetObjectiveDesc();
        if (text.empty())
            text = achievement.GetDescription();
        entry.button->SetLabel(FormatObjectiveProgress(achievement, text));
        entry.button->SetTip(achievement.GetText2());
        // At 0 the colour is left alone, from 1 to 5 the line flips between green and white on
        // each call, and from 6 on it stays green.
        const int n = achievement.GetCompleted();
        if (n > 5) {
            entry.button->SetTextColour(sf::Color::Green);
        } else if (n > 0) {
            const bool green = entry.button->GetTextColour() == sf::Color::Green;
            entry.button->SetTextColour(green ? sf::Color::White : sf::Color::Green);
        }
    }
}

void NewsPanel::UpdateRewardLines()
{
    AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    if (achievements == nullptr)
        return;
    for (const auto& entry : std::vector(m_activeRewards.GetItems())) {
        if (entry.button == nullptr)
            continue;
        entry.button->SetLabel(RewardLabel(entry.value));
        // Nothing here turns the colour back, so a completed reward stays green until its line is
        // removed.
        if (achievements->GetRewardByID(entry.value).GetCompleted() > 0)
            entry.button->SetTextColour(sf::Color::Green);
    }
}

// Puts the marker on the object and remembers its id for RefreshSelectionMarker. The shared
// pointer keeps the object alive while its position is read.
void NewsPanel::UpdateSelectionMarker(int id)
{
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    if (!object) {
        Log("Selected Obj died, hiding obj selection", id);
        HideSelectionMarker();
        return;
    }
    m_selectedID = id;
    m_selectionSprite.setColor(sf::Color(255, 255, 255, 255));
    m_selectionSprite.setPosition(object->GetTilePos(0, 0) + object->GetAnimate().m_offset);
}

// Follows a moving object by placing the marker again. Once the object is gone the id becomes -1,
// so the message about it is logged once and not on every refresh.
void NewsPanel::RefreshSelectionMarker()
{
    if (m_selectedID > 0)
        UpdateSelectionMarker(m_selectedID);
}

void NewsPanel::HideSelectionMarker()
{
    // Zero alpha makes the sprite invisible, which is why DrawSelectionMarker can draw it without
    // a check.
    m_selectionSprite.setColor(sf::Color(0, 0, 0, 0));
    m_selectedID = -1;
}

void NewsPanel::DrawSelectionMarker(sf::RenderTarget& window)
{
    window.draw(m_selectionSprite);
}

// Checked means folded. The flag is copied from the box, because SetPosition reads the box while
// DrawShown reads the flag; changing only one would leave a gap or an overlap in the column.
void NewsPanel::ToggleList(ButtonCheckBox* box, bool& hideItems)
{
    box->SetChecked(!box->IsChecked(), m_enginePtrs.m_artManager);
    hideItems = box->IsChecked();
}

void NewsPanel::OnLeftRelease(Clicker* clicker)
{
    if (clicker == nullptr || m_newsClose == nullptr)
        return;
    // Folded news lines are not drawn, so they take no clicks.
    if (!m_news.m_hideItems) {
        for (const auto& entry : ShownLines(m_news)) {
            if (entry.button == nullptr || !entry.button->IsMouseOver(*clicker))
                continue;
            const LocalMap* map = m_enginePtrs.m_localMap;
            const sf::Vector2i cell = entry.value.m_pos;
            if (map != nullptr && map->IsInMap(cell.x, cell.y) && m_enginePtrs.m_camera != nullptr)
                m_enginePtrs.m_camera->CenterOnTile(cell.x, cell.y);
            // Only the first line under the pointer reacts; the check boxes below are still
            // tested.
            break;
        }
    }
    if (m_objectivesClose->IsClicked(*clicker))
        ToggleList(m_objectivesClose, m_objectives.m_hideItems);
    if (m_activeClose->IsClicked(*clicker))
        ToggleList(m_activeClose, m_activeRewards.m_hideItems);
    if (m_newsClose->IsClicked(*clicker))
        ToggleList(m_newsClose, m_news.m_hideItems);
}

void NewsPanel::UpdateTooltips(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || ui == nullptr)
        return;
    for (const auto* list : {&m_objectives, &m_activeRewards}) {
        for (const auto& entry : ShownLines(*list)) {
            if (entry.button != nullptr && entry.button->IsMouseOver(*clicker)) {
                ui->SetTooltip(entry.button->GetTip());
                // Ends the search in this list only; the other list is still looked at.
                break;
            }
        }
    }
}

// True over a check box or one of the first 20 lines of a list; the titles alone do not count.
bool NewsPanel::IsMouseOver(const Clicker& clicker) const
{
    if (m_newsClose == nullptr)
        return false;
    for (const ButtonCheckBox* box : {m_objectivesClose, m_activeClose, m_newsClose}) {
        if (box->IsMouseOver(clicker))
            return true;
    }
    return IsOverShownLine(m_news, clicker) || IsOverShownLine(m_objectives, clicker) ||
           IsOverShownLine(m_activeRewards, clicker);
}
