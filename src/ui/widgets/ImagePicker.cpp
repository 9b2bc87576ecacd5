/*
 * Fills a list with one button per picture name of a building and turns a click on an entry into a
 * change of the cursor. Each entry's value is the picture name itself, which goes straight to the
 * clicker. Init needs the engine pointers, so Create stores them first; SetPosition then places
 * the box and the list before anything is drawn.
 */
#include "ui/widgets/ImagePicker.h"

#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

// Names read from the building sheet: root / type / name / "image" / kind.
std::vector<std::string> PictureNames(const XMLStore* store, const ButtonConfig& config)
{
    const XMLDoc* sheet = SheetOf(store, &XMLStore::m_buildingSheet);
    // The order matters: the first name read here becomes the chosen picture in Init.
    std::vector<std::string> names =
        ReadCCCCTexts(sheet, config.type, config.name, "image", "default");
    for (const std::string& rotation :
         ReadCCCCTexts(sheet, config.type, config.name, "image", "rotate")) {
        names.push_back(rotation);
    }
    return names;
}

} // namespace

ImagePicker* ImagePicker::Create(const EnginePtrs& ptrs, const ButtonConfig& config)
{
    ImagePicker* picker = new ImagePicker();
    picker->m_enginePtrs = ptrs;
    picker->Init(config);
    return picker;
}

void ImagePicker::Init(const ButtonConfig& config)
{
    m_config = config;
    ArtManager* art = m_enginePtrs.m_artManager;
    UI* ui = m_enginePtrs.m_ui;
    if (art == nullptr || ui == nullptr) {
        return; // a headless game makes no widgets
    }
    setTexture(art->GetUITexture("Back1440x810"));
    m_list.Init(art, "", false);
    for (const std::string& name : PictureNames(m_enginePtrs.m_xmlStore, config)) {
        m_list.AddItem(ui->CreateButtonText("", name), name);
    }
    // Without pictures the cursor stays as it was.
    if (!m_list.GetItems().empty()) {
        const std::string& first = m_list.GetItems().front().value;
        m_list.SelectValue(first);
        m_enginePtrs.m_clicker->SetCursor(first, config.overSize);
    }
    m_list.m_columns = 2;
    m_list.m_rows = 3;
    m_list.m_spacingX = config.overSize ? 176 : 80;
    m_list.m_spacingY = config.overSize ? 208 : 80;
    setTextureRect(config.overSize ? sf::IntRect(32, 32, 624, 384) : sf::IntRect(32, 32, 240, 192));
    setColor(sf::Color(255, 255, 255, 127));
    // Two columns of three rows hold six entries, so the seventh is the first that needs
    // scrolling.
    if (m_list.GetItems().size() >= 7) {
        m_list.CreateScrollButtons(art);
    } else {
        m_list.DeleteScrollButtons();
    }
}

void ImagePicker::SetPosition(float x, float y, float scale)
{
    setPosition(x, y);
    setScale(scale, scale);
    // The list is placed first, so the scroll buttons' final places are those set below.
    m_list.SetPosition(x, y, scale);
    Button* up = m_list.GetButtonUp();
    Button* down = m_list.GetButtonDown();
    if (up == nullptr || down == nullptr) {
        return;
    }
    const sf::FloatRect box = getLocalBounds();
    const float k = up->GetScale();
    // The offsets are unscaled: a box of 240 by 192 at scale 1 puts the upper button at (192, 96),
    // with the lower one directly beneath it.
    const sf::Vector2f at(x + (box.width - 48) * scale, y + (box.height - 96) * scale);
    up->SetPosition(at.x, at.y, k);
    down->SetPosition(at.x, at.y + up->GetSize().y * k, k);
}

void ImagePicker::Draw(sf::RenderTarget& target)
{
    target.draw(*this);
    m_list.Draw(target);
}

bool ImagePicker::IsMouseOver(const Clicker& clicker) const
{
    // The whole background counts, including the space between entries.
    return getGlobalBounds().contains(clicker.GetPosition());
}

void ImagePicker::ProcessClick(Clicker& clicker)
{
    const auto entry = m_list.GetClickedItem(clicker);
    // No button and no value together mean that the click hit nothing.
    if (entry.button == nullptr && entry.value.empty()) {
        return;
    }
    if (entry.value == "Left") {
        clicker.AddRotation(1);
    } else if (entry.value == "Right") {
        clicker.AddRotation(-1);
    } else {
        clicker.SetCursor(entry.value, m_config.overSize);
    }
    // The clicked entry shows as chosen.
    m_list.UpdateHover(clicker);
    // m_ui needs no test here: Init adds entries only after it has found a UI.
    m_enginePtrs.m_ui->Layout();
}
