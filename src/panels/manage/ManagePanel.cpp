/*
 * Gives the management panels their shared frame: background, close button, hit tests, and the
 * closing of the query window and map menu. Init loads the pictures, and a derived panel's layout
 * then calls SetPositionBase, which sets the bounds that the hit tests read. A click on the close
 * button only raises a flag for the owner to act on. The item detail text is also put together
 * here from the XML sheets.
 */
#include "panels/manage/ManagePanel.h"

#include "core/Conversions.h"
#include "core/ObjType.h"
#include "core/TextFormat.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "panels/hud/MapMenu.h"
#include "panels/query/QueryPanel.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"
#include "ui/widgets/Button.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A sheet number shown as a whole number: toward zero, held to the range of int.
std::string TruncatedText(float value)
{
    // NaN passes through trunc and clamp unchanged, and converting it to int is undefined, so it
    // is answered first.
    if (std::isnan(value))
        return "0";
    // The limits are compared as double because float cannot hold the largest int exactly. 2.9
    // gives "2", -2.9 gives "-2", and 1e12 is held to "2147483647".
    const double whole = std::trunc(static_cast<double>(value));
    const double low = std::numeric_limits<int>::min();
    const double high = std::numeric_limits<int>::max();
    return IntToString(static_cast<int>(std::clamp(whole, low, high)));
}

} // namespace

ManagePanel::~ManagePanel()
{
    // The pointer is still null when Init found no art; deleting null does nothing.
    delete m_closeButton;
}

void ManagePanel::Init(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_pendingStockpile = 0;
    ArtManager* art = ptrs.m_artManager;
    // The engine pointers are already stored at this point, so a panel without art can still reach
    // the UI and the sheets.
    if (art == nullptr)
        return;
    m_background.setTexture(art->GetUITexture("Back1440x810"), true);
    // The picture's own size until the first layout: the chart sizes itself from it.
    m_bounds = m_background.getGlobalBounds();
    // A second Init would otherwise leak the earlier button.
    delete m_closeButton;
    m_closeButton = Button::Create("ButtonX", art);
}

void ManagePanel::SetPositionBase()
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr)
        return;
    PlaceBackground(ui->GetCentredPanelRect(), ui->GetUIScale());
}

void ManagePanel::PlaceBackground(const sf::FloatRect& rect, float scale)
{
    m_background.setScale(scale, scale);
    m_background.setPosition(rect.left, rect.top);
    // The bounds come from the given rectangle, not from the sprite, so the hit tests also work
    // without a texture.
    m_bounds = rect;
    if (m_closeButton != nullptr) {
        const float w = m_closeButton->GetSize().x;
        // The button's width is scaled but the margin is not: left 100, width 720, button width 40
        // and scale 0.5 give 100 + 720 - 20 - 8 = 792.
        m_closeButton->SetPosition(rect.left + rect.width - w * scale - 8, rect.top + 8, scale);
    }
}

void ManagePanel::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    if (m_closeButton != nullptr)
        m_closeButton->Draw(target);
}

void ManagePanel::HandleClick(Clicker* clicker)
{
    if (clicker == nullptr)
        return;
    UI* ui = m_enginePtrs.m_ui;
    if (ui != nullptr) {
        const sf::Vector2f at = clicker->GetPosition();
        const QueryPanel* query = ui->m_manageBar.GetQueryPanel();
        // With a query window but no map menu nothing is closed here. The click is not used up
        // either: it still goes on to the close button below.
        if (query != nullptr && !query->IsMouseOver(at) && ui->m_mapMenu &&
            !ui->m_mapMenu->Contains(*clicker)) {
            ui->m_manageBar.CloseQueryPanel();
            ui->CloseMapMenu();
        }
    }
    // The panel must outlive this call, so it is only marked closed and not deleted.
    if (m_closeButton != nullptr && m_closeButton->IsClicked(*clicker))
        m_isClosed = true;
}

void ManagePanel::HandleRightClick(Clicker*)
{
    // Unlike a left click, this closes both wherever the cursor is.
    if (UI* ui = m_enginePtrs.m_ui) {
        ui->m_manageBar.CloseQueryPanel();
        ui->CloseMapMenu();
    }
}

bool ManagePanel::Contains(int x, int y) const
{
    // Taking the smaller and larger edge keeps the test right for a rectangle with negative width
    // or height, as sf::FloatRect allows. With left 100 and width 50, x = 149 is inside and 150 is
    // outside.
    const float left = std::min(m_bounds.left, m_bounds.left + m_bounds.width);
    const float right = std::max(m_bounds.left, m_bounds.left + m_bounds.width);
    const float top = std::min(m_bounds.top, m_bounds.top + m_bounds.height);
    const float bottom = std::max(m_bounds.top, m_bounds.top + m_bounds.height);
    return x >= left && x < right && y >= top && y < bottom;
}

bool ManagePanel::ContainsRect(float x, float y, float w, float h) const
{
    const sf::FloatRect& b = m_bounds;
    return y >= b.top && b.top + b.height >= y + h && x >= b.left && b.left + b.width >= x + w;
}

void ManagePanel::BuildItemDetails(const ObjInfo& kind)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const GOM* gom = m_enginePtrs.m_gom;
    UI* ui = m_enginePtrs.m_ui;
    // If one of the three is absent, no new tooltip is set.
    if (store == nullptr || gom == nullptr || ui == nullptr)
        return;
    ui->SetTooltipNow(ItemDetailsText(*store, gom->GetCatalogue().GetTypeTable(), kind));
}

std::string ManagePanel::ItemDetailsText(const XMLStore& store, const ObjTypeTable& types,
                                         const ObjInfo& kind)
{
    const XMLDoc* sheet = store.GetSheetForInfo(kind);
    const std::string& type = kind.m_type;
    const std::string& name = kind.m_name;
    std::string tip = ReadCCCString(sheet, type, name, "tipString");
    if (tip.empty())
        tip = "No Description";
    // Only the tip is wrapped; the description and the lines added below keep their length.
    std::string text =
        "~" + kind.GetDesc() + "~\n" + WrapText(25, tip) + "\n\n===Item Details:===\n";
    if (types.InfoToEnum(kind) == ObjType::eWeapon) {
        text += "Abilities:";
        for (const std::string& ability : ReadCCCCValueList(sheet, type, name, "ability"))
            text += "\n " + ability + ": " +
                    TruncatedText(ReadCCCCFloat(store.m_itemSheet, type, name, "ability", ability));
        text += "\n";
    }
    // The value loses its fraction: 12.75 shows as 12.
    text += "Value: " + TruncatedText(ReadCCCCFloat(sheet, type, name, "stats", "value")) + "\n\n";
    return text + BuildRecipeText(sheet, kind, "craft", "Requires");
}
