/*
 * Fills, places and paints the list of rows that describes one map cell. ShowCell compares the
 * cell with the last one shown, reads the map's ground and water layers and rebuilds the rows
 * through AddRow; SetPosition and Draw then treat the background and the rows as one box. Init
 * must follow InitPtrs, because it takes the art manager from the stored pointers.
 */
#include "panels/hud/CellInfoBox.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "shell/ArtManager.h"
#include "ui/widgets/DrawProbe.h"
#include "world/map/LocalMap.h"

namespace {

const sf::IntRect kBox(0, 0, 162, 96);
const int kValueColumn = 96;

} // namespace

void CellInfoBox::Init()
{
    // Set before the null check, so GetBounds gives 162 by 96 even without an art manager.
    m_background.setTextureRect(kBox);
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr)
        return;
    m_rows.Init(art, "", false);
    m_rows.Title().setCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    m_background.setTexture(art->GetUITexture("Black"));
    m_background.setTextureRect(kBox);
    // Dark enough that white texts read over snow and sand; the map still shows through.
    m_background.setColor(sf::Color(255, 255, 255, 200));
}

void CellInfoBox::ShowCell(int column, int row)
{
    if (column == m_shownX && row == m_shownY)
        return;
    // Without a map the cell is not recorded as shown, so a later call for the same cell tries
    // again.
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    {
        LockGuard lock(uiMutex);
        m_rows.Clear();
    }
    m_shownX = column;
    m_shownY = row;
    m_title = map->m_groundLayer.GetGroundNameAt(column, row);
    m_rows.SetTitle(m_title);
    AddRow("Pos", IntToString(column) + ", " + IntToString(row));
    AddRow("Height", IntToString(map->m_groundLayer.GetHeight(column, row)));
    AddRow("Water", IntToString(map->m_waterLayer.GetWater(column, row)));
}

void CellInfoBox::AddRow(const std::string& label, const std::string& value)
{
    ButtonText* button = CreateButtonText(label, "Button96x24", m_enginePtrs.m_artManager);
    if (button != nullptr) {
        button->Hide();
        button->SetValue(value, kValueColumn);
        // The rows stand 2 right of the box's edge and keep inside it.
        button->SetTextRoom(static_cast<float>(kBox.width) - 2 * 2);
    }
    // A null button is added too, so the row's label stays in the list.
    LockGuard lock(uiMutex);
    m_rows.AddItem(button, label);
}

sf::Vector2f CellInfoBox::GetBounds() const
{
    const sf::FloatRect local = m_background.getLocalBounds();
    return sf::Vector2f(local.width, local.height);
}

void CellInfoBox::SetPosition(float x, float y, float scale)
{
    m_background.setPosition(x, y);
    m_background.setScale(scale, scale);
    // The offsets grow with the scale: at scale 2 the rows start 4 right of the box's corner and
    // 12 above it.
    m_rows.SetPosition(x + 2 * scale, y - 6 * scale, scale);
}

void CellInfoBox::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    const PanelScope panel(target, m_background, "hover box");
    m_rows.Draw(target);
}
