/*
 * Builds, places and draws the developer's panel, routes its clicks, and collects timing samples
 * and rates from two threads. InitPtrs comes first, then Init fills the lists from the engine
 * pointers, and SetPosition lays everything out for the current window. Samples taken on the main
 * thread reach their row directly; those from the logic thread are only marked, and Update shows
 * them on the next frame. Apart from the drawing, CheckItemBalance walks the object sheets and
 * logs recipes whose value does not fit their materials and crafting time.
 */
#include "frontend/DebugPanel.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/DebugSwitches.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "frontend/DebugCommands.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "ui/widgets/DrawProbe.h"

#include <algorithm>
#include <numeric>

namespace {

const std::size_t kMaxRunTimes = 30;
const unsigned kCrazyRate = 5000;
const int kRowRefreshMs = 100;

// Truncated, as the row shows it.
int Average(const std::list<int>& samples)
{
    // Without this an empty list would divide by zero below.
    if (samples.empty())
        return 0;
    // The 0LL start value makes the sum 64 bits wide, so large samples cannot overflow an int.
    // Samples 10, 11 and 13 sum to 34 and give 11.
    const long long sum = std::accumulate(samples.begin(), samples.end(), 0LL);
    return static_cast<int>(sum / static_cast<long long>(samples.size()));
}

} // namespace

void DebugPanel::InitPtrs(const EnginePtrs& ptrs)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
    // AddRunTime compares against this id to decide whether it may touch widgets, so a call from
    // another thread would send samples down the wrong path.
    m_mainThread = std::this_thread::get_id();
}

void DebugPanel::Init()
{
    LockGuard lock(uiMutex);
    ArtManager* art = m_enginePtrs.m_artManager;
    m_chosen = ObjInfo();
    const auto textButton = [art](const std::string& label) {
        return CreateButtonText(label, "Button128x24", art);
    };

    // Only the layout is set and the list is not cleared, so rows made for earlier samples survive
    // a second Init, as the samples themselves do.
    m_runTimeList.m_columns = 2;
    m_runTimeList.m_rows = 8;
    m_runTimeList.m_spacingX = 192;
    m_runTimeList.m_spacingY = 24;

    m_tabList.Clear();
    m_tabList.m_horizontal = true;
    const char* const tabs[] = {"Object", "Overlay", "Events"};
    // The tab's index is its value, and Draw and ProcessButtonClick switch on the same numbers;
    // reordering the names means reordering those cases too.
    for (int tab = 0; tab < 3; ++tab)
        m_tabList.AddItem(textButton(tabs[tab]), tab);
    m_tab = 0;

    m_objectList.Clear();
    m_objectList.m_rows = 8;
    if (const GOM* gom = m_enginePtrs.m_gom) {
        for (const ObjInfo& kind : gom->GetAllInfos())
            m_objectList.AddItem(textButton(kind.GetDesc()), kind);
    }

    m_commandList.Clear();
    m_commandList.m_columns = 3;
    m_commandList.m_rows = 8;
    for (const char* command : kDebugCommands)
        m_commandList.AddItem(textButton(command), command);

    m_overlayList.Clear();
    m_overlayList.m_columns = 3;
    m_overlayList.m_rows = 8;
    for (const char* overlay : kDebugOverlays)
        m_overlayList.AddItem(textButton(overlay), overlay);

    m_readoutList.Clear();
    for (const char* row : {"Geohumidity", "Geovapour"}) {
        // The button may be null in a headless game. The row's value doubles as the key by which
        // SetReadouts finds it.
        ButtonText* button = textButton(row);
        if (button != nullptr)
            button->Hide();
        m_readoutList.AddItem(button, row);
    }

    if (art == nullptr)
        return; // a headless game keeps the lists' values without widgets
    m_runTimeList.Init(art, "RunTimes", false);
    m_objectList.Init(art, "", true);
    m_commandList.Init(art, "", true);
    m_overlayList.Init(art, "", true);
    // An SFML sprite keeps only a pointer to its texture, and a text a pointer to its font, so the
    // art manager's resources must outlive the panel's use of them.
    m_background.setTexture(art->GetUITexture("Black"));
    m_runTimePlate.setTexture(art->GetUITexture("Black"));
    // The unscaled size of the box. SetPosition reads this height back to place the panel above
    // the window's bottom edge.
    m_background.setTextureRect(sf::IntRect(0, 0, 512, 256));
    for (sf::Text* text : {&m_drawRateText, &m_logicRateText}) {
        text->setFont(art->GetFont("FONT1"));
        text->setCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    }
}

void DebugPanel::SetPosition(const Camera& camera)
{
    const sf::Vector2f origin(camera.GetWindowPosition());
    const float height = camera.GetWindowSize().y;
    const float s = camera.GetUIScale();
    LockGuard lock(uiMutex);
    const float x0 = origin.x + 8 * s;
    // The scaled height plus a scaled margin of 8 is taken off the window's bottom. For a window
    // 1080 high, a box of 256 and scale 2 this gives 1080 - 512 - 16 = 552 below the window's top.
    const float y0 = origin.y + height - m_background.getLocalBounds().height * s - 8 * s;
    m_background.setPosition(x0, y0);
    m_background.setScale(s, s);
    // Taken after position and scale are set, since the global bounds include both; Contains tests
    // clicks against this area.
    m_area.Show(m_background.getGlobalBounds());
    m_tabList.SetPosition(x0 + 8 * s, y0 + 8 * s, s);
    // The overlay, object and command lists share one spot, as Draw shows only the open tab's
    // list.
    m_overlayList.SetPosition(x0 + 8 * s, y0 + 32 * s, s);
    m_overlayList.OffsetScrollButtons(96, 0);
    m_readoutList.SetPosition(x0 + 500 * s, y0 + 32 * s, s);
    m_objectList.SetPosition(x0 + 8 * s, y0 + 32 * s, s);
    Button* up = m_objectList.GetButtonUp();
    Button* down = m_objectList.GetButtonDown();
    if (up != nullptr && down != nullptr) {
        // The shift is relative to where the buttons stand now, so it must follow the list's
        // SetPosition. With scale 1 and an up button 24 high at (100, 50), up moves to (196, 50)
        // and down goes right under it at (196, 74).
        const float us = up->GetScale();
        const sf::Vector2f at = up->GetPosition() + sf::Vector2f(96 * us, 0);
        up->SetPosition(at.x, at.y, us);
        down->SetPosition(at.x, at.y + up->GetSize().y * us, us);
    }
    m_commandList.SetPosition(x0 + 8 * s, y0 + 32 * s, s);
    m_commandList.OffsetScrollButtons(96, 0);
    // The rates stand on the panel, right of its tabs.
    m_drawRateText.setScale(s, s);
    m_drawRateText.setPosition(x0 + 400 * s, y0 + 4 * s);
    m_logicRateText.setScale(s, s);
    m_logicRateText.setPosition(x0 + 456 * s, y0 + 4 * s);
    // The run times stand over the map where the HUD leaves it free, not over its buttons.
    const sf::Vector2f corner = origin + m_runTimesOffset;
    m_runTimeList.SetPosition(corner.x, corner.y, s);
    // The plate is as high as the fullest column: 3 labels need 3 rows, while 10 labels fill the
    // first column and still need 8.
    const float rows = static_cast<float>(std::min<std::size_t>(
        static_cast<std::size_t>(m_runTimeList.m_rows), m_runTimeList.GetItems().size()));
    // With a title of size 16 and 3 rows the plate is 24 + 3 * 24 + 8 = 104 high and 2 * 192 = 384
    // wide before scaling. It is measured only here, so a label added later counts from the next
    // SetPosition.
    const float titleHeight = m_runTimeList.Title().getCharacterSize() + 8.f;
    m_runTimePlate.setTextureRect(
        sf::IntRect(0, 0, static_cast<int>(m_runTimeList.m_columns * m_runTimeList.m_spacingX),
                    static_cast<int>(titleHeight + rows * m_runTimeList.m_spacingY + 8)));
    m_runTimePlate.setPosition(corner);
    m_runTimePlate.setScale(s, s);
}

void DebugPanel::Draw(sf::RenderTarget& target)
{
    if (!IsShown())
        return;
    target.draw(m_background);
    {
        // The scope covers just this block, so the read-outs and run times drawn after it, outside
        // the background, do not fall under it.
        const PanelScope panel(target, m_background, "debug panel");
        {
            // The lock is released before the switch below, where GetPage takes it again for
            // itself.
            LockGuard lock(uiMutex);
            DrawText(target, m_drawRateText);
            DrawText(target, m_logicRateText);
        }
        m_tabList.Draw(target);
        switch (GetPage()) {
        case 0:
            m_objectList.Draw(target);
            break;
        case 1:
            m_overlayList.Draw(target);
            break;
        case 2:
            m_commandList.Draw(target);
            break;
        default:
            break;
        }
    }
    // The readouts stand right of the panel, the run times over the map on a plate of their own.
    if (GetPage() == 1)
        m_readoutList.Draw(target);
    target.draw(m_runTimePlate);
    const PanelScope plate(target, m_runTimePlate, "run times");
    m_runTimeList.Draw(target);
}

void DebugPanel::Update()
{
    std::vector<std::pair<std::string, int>> rows;
    {
        // Averages are copied out under this mutex and shown after its release, because
        // ShowRunTimes takes uiMutex and no other lock may be taken while the sample mutex is
        // held.
        std::lock_guard<std::mutex> lock(m_runTimeMutex);
        for (const std::string& label : m_rowsToRefresh)
            rows.emplace_back(label, Average(m_runTimes[label]));
        m_rowsToRefresh.clear();
    }
    for (const auto& [label, average] : rows)
        ShowRunTimes(label, average);
    // The mark is cleared before the value is read. A rate stored in between sets the mark again
    // and is shown next frame instead of being lost.
    if (m_logicRateFresh.exchange(false)) {
        const std::string text = IntToString(static_cast<int>(m_logicRate.load()));
        LockGuard lock(uiMutex);
        m_logicRateText.setString(text);
    }
    if (m_readoutsFresh.exchange(false))
        SetReadouts(m_geohumidity.load(), m_geovapour.load());
}

void DebugPanel::ProcessButtonClick(Clicker& clicker)
{
    const ButtonList<ButtonText, int>::Entry tab = m_tabList.GetClickedItem(clicker);
    if (tab.button != nullptr) {
        // The page changes before the switch below, so the same click is then offered to the newly
        // opened tab's list.
        SetPage(tab.value);
        m_tabList.UpdateHover(clicker);
    }
    switch (GetPage()) {
    case 0:
        ClickObjectTab(clicker);
        break;
    case 1:
        ClickOverlayTab(clicker);
        break;
    case 2:
        ClickCommandTab(clicker);
        break;
    default:
        break;
    }
}

void DebugPanel::ClickObjectTab(Clicker& clicker)
{
    const auto entry = m_objectList.GetClickedItem(clicker);
    if (entry.button == nullptr)
        return;
    // Only the choice is stored; no object is created by this click.
    ChooseObject(entry.value);
    m_objectList.UpdateHover(clicker);
}

// ---------------------------------------------------------------------------------------------
// Run-time samples and rates

void DebugPanel::AddRunTime(const std::string& label, const std::string& name)
{
    Counter* counter = m_enginePtrs.m_counter;
    if (counter == nullptr)
        return;
    // Measured before any lock, so waiting for one is not counted.
    const int sample = counter->ElapsedUs(name);
    const bool mainThread = IsMainThread();
    int average = 0;
    {
        std::lock_guard<std::mutex> lock(m_runTimeMutex);
        std::list<int>& samples = m_runTimes[label];
        // Tested before the push, so a full list holds 31 samples: at 30 nothing is dropped and
        // the new one makes 31; from then on the oldest leaves at the back for each new one at the
        // front.
        if (samples.size() > kMaxRunTimes)
            samples.pop_back();
        samples.push_front(sample);
        if (!mainThread) {
            // A set, so many samples of one label between two frames cost a single row refresh.
            // The logic thread stops here because the widgets belong to the main thread.
            m_rowsToRefresh.insert(label);
            return;
        }
        average = Average(samples);
    }
    ShowRunTimes(label, average);
}

// Finds the label's row or creates it with its first value at once; later values pass through a
// timer of their own per label. The counter must exist, which holds because AddRunTime takes no
// sample without one.
void DebugPanel::ShowRunTimes(const std::string& label, int average)
{
    LockGuard lock(uiMutex);
    ButtonText* row = nullptr;
    // Kept apart from the row pointer because a headless row exists with a null button; testing
    // the pointer alone would add the label again on every sample.
    bool found = false;
    for (const auto& entry : m_runTimeList.GetItems()) {
        if (entry.value == label) {
            row = entry.button;
            found = true;
            break;
        }
    }
    if (!found) {
        row = CreateButtonText(label, "Button128x32", m_enginePtrs.m_artManager);
        m_runTimeList.AddItem(row, label);
        if (row != nullptr) {
            row->SetValue(IntToString(average), 128);
            // Readouts, not buttons: rows 24 apart would lay each picture over the row above.
            row->Hide();
        }
        return;
    }
    // A headless row has no text to refresh.
    if (row != nullptr && m_enginePtrs.m_counter->IntervalPassedMs(kRowRefreshMs, label + "test"))
        row->SetValue(IntToString(average), 128);
}

int DebugPanel::GetAverageRunTime(const std::string& label) const
{
    std::lock_guard<std::mutex> lock(m_runTimeMutex);
    // A lookup with find leaves the map as it is, where the index operator would create an entry
    // for an unknown label.
    auto it = m_runTimes.find(label);
    return it == m_runTimes.end() ? 0 : Average(it->second);
}

void DebugPanel::DrawRateDisplay(unsigned count)
{
    if (count > kCrazyRate)
        Log("ALERT: Draw rate display crazy");
    const std::string text = IntToString(static_cast<int>(count));
    LockGuard lock(uiMutex);
    // Written straight into the text, as the caller is the main thread; LogicRateDisplay has to
    // leave its number for Update instead.
    m_drawRateText.setString(text);
}

void DebugPanel::LogicRateDisplay(unsigned count)
{
    if (count > kCrazyRate)
        Log("ALERT: Logic rate display crazy");
    // The value goes first and the mark second, so Update cannot see the mark and still read the
    // rate from before it.
    m_logicRate.store(count);
    m_logicRateFresh.store(true);
}

std::string DebugPanel::GetDrawRateText() const
{
    LockGuard lock(uiMutex);
    return m_drawRateText.getString();
}

std::string DebugPanel::GetLogicRateText() const
{
    LockGuard lock(uiMutex);
    return m_logicRateText.getString();
}

// ---------------------------------------------------------------------------------------------
// Switches, shown state and choice

bool DebugPanel::IsFasterPlants() const
{
    // The flags are atomic, so the world's code can ask from the logic thread without taking
    // uiMutex.
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    return debug != nullptr && debug->m_fasterPlants;
}

bool DebugPanel::IsFasterLightning() const
{
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    return debug != nullptr && debug->m_fasterLightning;
}

bool DebugPanel::IsNeedsDebug() const
{
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    return debug != nullptr && debug->m_needsDebug;
}

void DebugPanel::SetFasterPlants(bool on)
{
    if (DebugSwitches* debug = m_enginePtrs.m_debugSwitches)
        debug->m_fasterPlants = on;
}

void DebugPanel::SetFasterLightning(bool on)
{
    if (DebugSwitches* debug = m_enginePtrs.m_debugSwitches)
        debug->m_fasterLightning = on;
}

void DebugPanel::SetNeedsDebug(bool on)
{
    if (DebugSwitches* debug = m_enginePtrs.m_debugSwitches)
        debug->m_needsDebug = on;
}

bool DebugPanel::IsShown() const
{
    LockGuard lock(uiMutex);
    return m_shown;
}

void DebugPanel::Toggle()
{
    LockGuard lock(uiMutex);
    m_shown = !m_shown;
    // The switches' copy is written under the same lock as m_shown, so two toggles cannot leave
    // the two disagreeing.
    if (DebugSwitches* debug = m_enginePtrs.m_debugSwitches)
        debug->m_panelShown = m_shown;
}

bool DebugPanel::Contains(sf::Vector2f point) const
{
    LockGuard lock(uiMutex);
    return m_shown && m_area.Contains(point);
}

int DebugPanel::GetPage() const
{
    LockGuard lock(uiMutex);
    return m_tab;
}

void DebugPanel::SetPage(int page)
{
    LockGuard lock(uiMutex);
    m_tab = page;
}

bool DebugPanel::HasChosenObject() const
{
    LockGuard lock(uiMutex);
    // An empty ObjInfo stands for no choice, so there is no separate flag to keep in step.
    return !(m_chosen == ObjInfo());
}

ObjInfo DebugPanel::GetChosenObject() const
{
    LockGuard lock(uiMutex);
    return m_chosen;
}

void DebugPanel::ChooseObject(const ObjInfo& kind)
{
    LockGuard lock(uiMutex);
    m_chosen = kind;
}

void DebugPanel::ClearChosenObject()
{
    LockGuard lock(uiMutex);
    m_chosen = ObjInfo();
    // Only the flag is dropped; the tool's name stays until the next command replaces it.
    m_toolArmed = false;
}

bool DebugPanel::IsToolArmed() const
{
    LockGuard lock(uiMutex);
    return m_toolArmed;
}

// ---------------------------------------------------------------------------------------------
// Item balance

void DebugPanel::CheckItemBalance()
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr) {
        return;
    }
    // The object catalogue's order: animal, building, flora, item, remains, resources.
    for (const std::list<ObjInfo>* entries :
         {&store->m_animalEntries, &store->m_buildingEntries, &store->m_floraEntries,
          &store->m_itemEntries, &store->m_remainsEntries, &store->m_resourcesEntries}) {
        // The order of lists and entries decides which random draw each material given by type
        // alone receives, so changing it changes the values compared.
        for (const ObjInfo& kind : *entries) {
            CheckKind(kind);
        }
    }
}

int DebugPanel::MaterialValue(const ObjInfo& material)
{
    // Not tested for null here or in CheckKind: both are reached through CheckItemBalance, which
    // returns early without a store.
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (!material.m_name.empty()) {
        return TruncToInt(ReadCCCCFloat(store->GetSheetForInfo(material), material.m_type,
                                        material.m_name, "stats", "value"));
    }
    // A material given by type alone stands for any entry of that group of the item sheet.
    const int draw =
        m_enginePtrs.m_randGen != nullptr ? m_enginePtrs.m_randGen->m_objRand.Next() : 0;
    const std::list<std::string> names = StringElemReaderObj(store->m_itemSheet, material.m_type);
    std::string chosen;
    if (!names.empty()) {
        auto it = names.begin();
        // The remainder keeps the step inside the list, provided the draw is not negative: with 5
        // names a draw of 17 steps 2 ahead and picks the third.
        std::advance(it, draw % static_cast<int>(names.size()));
        chosen = *it;
    } else {
        Log("ERROR: Could not find random with type", material.m_type);
    }
    return TruncToInt(ReadCCCCFloat(store->m_itemSheet, material.m_type, chosen, "stats", "value"));
}

void DebugPanel::CheckKind(const ObjInfo& kind)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const XMLDoc* sheet = store->GetSheetForInfo(kind);
    const int value = TruncToInt(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "value"));
    const int time = TruncToInt(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "craft", "time"));
    const std::vector<ObjInfoCount> materials =
        ReadObjInfoList(sheet, kind.m_type, kind.m_name, "craft", "material");
    // A kind without crafting materials has nothing to weigh its value against and is passed over.
    if (materials.empty()) {
        return;
    }

    // Wide enough for any sum of int values the sheets can hold.
    long long materialValue = 0;
    for (const auto& [material, amount] : materials) {
        // Valued piece by piece and not multiplied, because a material given by type alone is
        // drawn anew for each piece: 3 pieces may be three different entries.
        for (int i = 0; i < amount; ++i) {
            materialValue += MaterialValue(material);
        }
    }

    // Also keeps the division by time below from meeting zero. It comes after the material loop,
    // so the random draws are spent even for a kind skipped here; moving it up would shift the
    // draws of later kinds.
    if (value < 1 || time < 1) {
        return;
    }
    bool flagged = false;
    // Free materials get a warning of their own, since the ratio would divide by zero.
    if (materialValue == 0) {
        Log("WARNING: Materials are free for", kind.GetDesc());
        Log("Material front", materials.front().first.GetDesc());
        flagged = true;
    } else {
        // Value 50 from materials worth 20 gives 2.5 and passes; from materials worth 10 it gives
        // 5 and is logged. Exactly 2 or 3 passes.
        const float ratio = static_cast<float>(value) / static_cast<float>(materialValue);
        if (ratio < 2.f || ratio > 3.f) {
            Log("Materials ratio", ratio);
            Log("Should be between 2 and 3");
            flagged = true;
        }
    }
    // Value gained per unit of crafting time. A gain of 30 over 2000 is 0.015 and passes, over 600
    // it is 0.05 and too fast, over 40000 it is 0.00075 and too slow.
    const float rate = static_cast<float>(static_cast<long long>(value) - materialValue) /
                       static_cast<float>(time);
    if (rate > 0.03f || rate < 0.000833f) {
        Log("Time for value increase", rate);
        Log("Should be between 0.03 and 0.000833");
        flagged = true;
    }
    // The kind's name and value close its block of messages once, however many of the checks it
    // failed.
    if (flagged) {
        Log(kind.GetDesc() + " Value", value);
        Log("");
    }
}
