// GameInput's hover description: what designating the cell under the resting cursor would
// involve, rebuilt from the live cell and the data sheets in every frame it is shown.

#include "shell/GameInput.h"

#include "core/Conversions.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <boost/shared_ptr.hpp>

namespace {

// The chance of the next gather attempt after a failed one.
int NextAttemptChance(int chance)
{
    // The cast drops the fraction, so 80 leads to 55, 36 (from 36.25), 22, 11, 3 and then -2 (from
    // -2.75). Nothing is clamped here: HoverGather ends its listing at the first chance of zero or
    // less.
    return static_cast<int>(0.75f * static_cast<float>(chance) - 5.f);
}

} // namespace

void GameInput::BuildHoverText()
{
    const sf::Vector2i cell = CursorCell();
    // A cursor off the map ends here, before its cell reaches the task manager or the ground
    // layer.
    if (!InMap(cell))
        return;
    // A mode without a case sets no text, and neither does a handler that finds nothing to
    // describe, except HoverBurn, which also answers when nothing burns.
    switch (m_enginePtrs.m_ui->GetMouseMode()) {
    case 2:
        HoverBurn(cell);
        break;
    case 3:
        HoverExtract(cell);
        break;
    case 4:
        HoverObject(m_enginePtrs.m_taskManager->GetButcherableAt(cell.x, cell.y), "butcher",
                    "Butcher");
        break;
    case 8:
        HoverGather(cell);
        break;
    case 25:
        HoverStore(cell);
        break;
    case 26:
        HoverTrap(cell);
        break;
    default:
        break;
    }
}

// The kind itself selects the data sheet, so callers need not know where an object's record lives.
// With no store the sheet is null and BuildRecipeText is called with that.
std::string GameInput::RecipeText(const ObjInfo& kind, const std::string& section,
                                  const std::string& title) const
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const XMLDoc* sheet = store != nullptr ? store->GetSheetForInfo(kind) : nullptr;
    return BuildRecipeText(sheet, kind, section, title);
}

void GameInput::HoverBurn(sf::Vector2i cell)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    UI* ui = m_enginePtrs.m_ui;
    // A fire place takes precedence over loose objects: its requirements are shown and the return
    // below keeps the burn list out of the tooltip.
    if (const auto firePlace = tasks->GetFireAt(cell.x, cell.y)) {
        const XMLStore* store = m_enginePtrs.m_xmlStore;
        const ObjInfo place = firePlace->GetObjInfo();
        const XMLDoc* placeSheet = store != nullptr ? store->GetSheetForInfo(place) : nullptr;
        const std::vector<ObjInfoCount> controlled =
            ReadObjInfoList(placeSheet, place.m_type, place.m_name, "fire", "controlled");
        // Only the first controlled fire counts, and its amount is ignored. A place that lists
        // none is described by the record of the wild fire.
        const ObjInfo fire =
            controlled.empty() ? ObjInfo("Fire", "Wild") : controlled.front().first;
        // A second lookup is needed because the place's record only names the fire; the ability
        // and the materials stand in the fire's own record.
        const XMLDoc* fireSheet = store != nullptr ? store->GetSheetForInfo(fire) : nullptr;
        std::string ability =
            ReadCCCCString(fireSheet, fire.m_type, fire.m_name, "craft", "ability");
        if (ability.empty())
            ability = "None";
        const std::vector<ObjInfoCount> materials =
            ReadObjInfoList(fireSheet, fire.m_type, fire.m_name, "craft", "material");
        ui->SetTooltipNow("===Requires===\nAbility: " + ability + "\nMaterials:\n" +
                          FormatObjInfoCounts(materials, false));
        return;
    }
    std::vector<ObjInfo> burnt;
    GOM* gom = m_enginePtrs.m_gom;
    for (int id : tasks->GetFlammableIdsAt(cell.x, cell.y)) {
        if (const boost::shared_ptr<VGO> object = gom->GetObject(id))
            burnt.push_back(object->GetObjInfo());
    }
    // Ids for which the object manager returned nothing were skipped above, so the test is on the
    // collected objects and not on the ids.
    if (burnt.empty())
        ui->SetTooltip("Unable to burn");
    else
        ui->SetTooltipNow("===Burn===\n" + FormatObjInfoList(burnt, false));
}

void GameInput::HoverExtract(sf::Vector2i cell)
{
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    // An object comes before the ground, the same order as in DesignateExtract, so the tooltip
    // describes what a click would designate.
    if (const auto object = tasks->GetExtractableAt(cell.x, cell.y)) {
        HoverObject(object, "extract", "Extract");
        return;
    }
    if (!tasks->CanExtractGround(cell.x, cell.y))
        return;
    const std::string ground =
        m_enginePtrs.m_localMap->m_groundLayer.GetGroundNameAt(cell.x, cell.y);
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const XMLDoc* sheet = store != nullptr ? store->m_resourcesSheet : nullptr;
    // Ground is not an object that could report its kind, so the kind is put together from
    // "Ground" and the layer's name for the cell.
    m_enginePtrs.m_ui->SetTooltipNow(
        "~" + ground + "~\n" +
        BuildRecipeText(sheet, ObjInfo("Ground", ground), "extract", "Extract"));
}

void GameInput::HoverObject(const boost::shared_ptr<VGO>& object, const std::string& section,
                            const std::string& title)
{
    // Null is accepted so that BuildHoverText can hand over a lookup result untested.
    if (!object)
        return;
    m_enginePtrs.m_ui->SetTooltipNow(HoverHeading(*object, section, title));
}

// Returns the text instead of showing it, which lets HoverGather append its attempt lines before
// the tooltip is set once.
std::string GameInput::HoverHeading(const VGO& object, const std::string& section,
                                    const std::string& title) const
{
    return "~" + object.GetName() + "~\n" + RecipeText(object.GetObjInfo(), section, title);
}

void GameInput::HoverGather(sf::Vector2i cell)
{
    const auto object = m_enginePtrs.m_taskManager->GetGatherableAt(cell.x, cell.y);
    if (!object)
        return;
    std::string text = HoverHeading(*object, "gather", "Harvest");
    int chance = static_cast<int>(object->GetGatherChance());
    const UserTribe* tribe = Tribe();
    int attemptsLeft = tribe != nullptr ? tribe->m_tracker.GetGatherAmount() : 0;
    // Stops at whichever runs out first, the chance or the tribe's gather amount. A chance of 80
    // with an amount of 3 lists 80%, 55% and 36%; without a tribe the amount is 0 and only the
    // heading and recipe remain.
    for (int attempt = 1; chance > 0 && attemptsLeft > 0; ++attempt, --attemptsLeft) {
        text += "\nAttempt " + IntToString(attempt) + " = " + IntToString(chance) + "% success";
        chance = NextAttemptChance(chance);
    }
    m_enginePtrs.m_ui->SetTooltipNow(text);
}

void GameInput::HoverStore(sf::Vector2i cell)
{
    const std::vector<int> ids = m_enginePtrs.m_taskManager->GetObjectIdsAt(cell.x, cell.y);
    if (ids.empty())
        return;
    std::string text = "===Store Objects:===\n";
    GOM* gom = m_enginePtrs.m_gom;
    for (int id : ids) {
        if (const boost::shared_ptr<VGO> object = gom->GetObject(id))
            text += object->GetName() + "\n";
    }
    m_enginePtrs.m_ui->SetTooltipNow(text);
}

void GameInput::HoverTrap(sf::Vector2i cell)
{
    const auto trap = m_enginePtrs.m_taskManager->GetTrapAt(cell.x, cell.y);
    if (trap)
        m_enginePtrs.m_ui->SetTooltipNow("~" + trap->GetName() + "~\n Reset Trap");
}
