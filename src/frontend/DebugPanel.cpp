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

#include <numeric>

namespace {

const std::size_t kMaxRunTimes = 30;
const unsigned kCrazyRate = 5000;

} // namespace

void DebugPanel::InitPtrs(const EnginePtrs& ptrs)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
}

void DebugPanel::AddRunTime(const std::string& label, const std::string& name)
{
    LockGuard lock(uiMutex);
    if (m_enginePtrs.m_counter == nullptr) {
        return;
    }
    std::list<int>& samples = m_runTimes[label];
    if (samples.size() > kMaxRunTimes) {
        samples.pop_back();
    }
    samples.push_front(m_enginePtrs.m_counter->ElapsedUs(name));
}

int DebugPanel::GetAverageRunTime(const std::string& label) const
{
    LockGuard lock(uiMutex);
    auto it = m_runTimes.find(label);
    if (it == m_runTimes.end() || it->second.empty()) {
        return 0;
    }
    const int sum = std::accumulate(it->second.begin(), it->second.end(), 0);
    return sum / static_cast<int>(it->second.size());
}

void DebugPanel::DrawRateDisplay(unsigned count)
{
    if (count > kCrazyRate) {
        Log("ALERT: Draw rate display crazy");
    }
    const std::string text = IntToString(static_cast<int>(count));
    LockGuard lock(uiMutex);
    m_drawRateText = text;
}

void DebugPanel::LogicRateDisplay(unsigned count)
{
    if (count > kCrazyRate) {
        Log("ALERT: Logic rate display crazy");
    }
    const std::string text = IntToString(static_cast<int>(count));
    LockGuard lock(uiMutex);
    m_logicRateText = text;
}

std::string DebugPanel::GetDrawRateText() const
{
    LockGuard lock(uiMutex);
    return m_drawRateText;
}

std::string DebugPanel::GetLogicRateText() const
{
    LockGuard lock(uiMutex);
    return m_logicRateText;
}

bool DebugPanel::IsFasterPlants() const
{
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
    if (DebugSwitches* debug = m_enginePtrs.m_debugSwitches)
        debug->m_panelShown = m_shown;
}

bool DebugPanel::Contains(sf::Vector2f point) const
{
    return IsShown() && m_area.Contains(point);
}

int DebugPanel::GetPage() const
{
    LockGuard lock(uiMutex);
    return m_page;
}

void DebugPanel::SetPage(int page)
{
    LockGuard lock(uiMutex);
    m_page = page;
}

bool DebugPanel::HasChosenObject() const
{
    LockGuard lock(uiMutex);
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
    m_toolArmed = false;
}

bool DebugPanel::IsToolArmed() const
{
    LockGuard lock(uiMutex);
    return m_toolArmed;
}

void DebugPanel::ArmTool(bool armed)
{
    LockGuard lock(uiMutex);
    m_toolArmed = armed;
}

void DebugPanel::ApplyToolAtCell(int column, int row)
{
    LockGuard lock(uiMutex);
    m_toolCells.emplace_back(column, row);
}

std::vector<sf::Vector2i> DebugPanel::GetToolCells() const
{
    LockGuard lock(uiMutex);
    return m_toolCells;
}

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
        for (const ObjInfo& kind : *entries) {
            CheckKind(kind);
        }
    }
}

int DebugPanel::MaterialValue(const ObjInfo& material)
{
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
    if (materials.empty()) {
        return;
    }

    // Wide enough for any sum of int values the sheets can hold.
    long long materialValue = 0;
    for (const auto& [material, amount] : materials) {
        for (int i = 0; i < amount; ++i) {
            materialValue += MaterialValue(material);
        }
    }

    if (value < 1 || time < 1) {
        return;
    }
    bool flagged = false;
    if (materialValue == 0) {
        Log("WARNING: Materials are free for", kind.GetDesc());
        Log("Material front", materials.front().first.GetDesc());
        flagged = true;
    } else {
        const float ratio = static_cast<float>(value) / static_cast<float>(materialValue);
        if (ratio < 2.f || ratio > 3.f) {
            Log("Materials ratio", ratio);
            Log("Should be between 2 and 3");
            flagged = true;
        }
    }
    const float rate = static_cast<float>(static_cast<long long>(value) - materialValue) /
                       static_cast<float>(time);
    if (rate > 0.03f || rate < 0.000833f) {
        Log("Time for value increase", rate);
        Log("Should be between 0.03 and 0.000833");
        flagged = true;
    }
    if (flagged) {
        Log(kind.GetDesc() + " Value", value);
        Log("");
    }
}
